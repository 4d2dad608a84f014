// Steps and expected texts that several end-to-end scenarios share: the "Plan One" model
// (maximise 3X1 + 2X2 - X3; X1 + X2 + X3 <= 10, 2X1 - X2 >= 2, X2 + X3 = 5; X1 <= 40,
// X3 <= 8; X2 integer) and how it is typed in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/terminal.h"

namespace oredit::e2e {

// Starts `editor` on r.rec with entry `entry` (and model kind `kind` unless it is empty) and
// waits until the screen shows `text`, on row `row` unless it is 0.
void startEditor(Terminal& t, const std::string& editor, int entry, const std::string& text,
                 int row = 0, const std::string& kind = "1");
// Starts a menu entry of `editor` (4 output, 7 modification) and picks `item` once the menu
// shows ("" picks nothing).
void chooseMenuItem(Terminal& t, const std::string& editor, int entry, const std::string& item,
                    const std::string& kind = "1");
// The question before every modification item: "" keeps the problem name.
void answerProblemNameQuestion(Terminal& t, const std::string& name);
// A new model (entry 1, or 2 for an integer host): the problem-name question answered with
// `name`, up to the header form.
void startNewModel(Terminal& t, const std::string& editor, const std::string& name, int entry = 1,
                   const std::string& kind = "1");
// The header form: one value a field, each left with Enter.
void fillHeaderForm(Terminal& t, const std::vector<std::string>& values);
// The header form filled with `values` and confirmed.
void confirmHeaderForm(Terminal& t, const std::vector<std::string>& values);
// The read screen (entry 3) up to the answered questions: the file name and, in orvane,
// whether it is an MPS file.
void askToRead(Terminal& t, const std::string& editor, const std::string& file,
               const std::string& mps = "n", const std::string& record = "r.rec");
// The save screen (entry 6) up to the answered questions, as askToRead.
void askToSave(Terminal& t, const std::string& editor, const std::string& file,
               const std::string& mps = "n");
// Starts orvane on a new model and types Plan One in free format, up to the "?= " prompt.
void enterPlanOneFreeFormat(Terminal& t);
// The read screen (entry 3) of `editor` on `file` into `record`; orvane's MPS question is
// answered with `mps`. Ends with the done text and the hand-back.
void readModelFile(Terminal& t, const std::string& editor, const std::string& file,
                   const std::string& mps = "n", const std::string& record = "r.rec");
// The save screen (entry 6) of `editor` writing r.rec's model to `file` (a new file).
void saveModelFile(Terminal& t, const std::string& editor, const std::string& file,
                   const std::string& mps = "n");
// Reads PLAN.DAT of the working folder into r.rec.
void readPlanOne(Terminal& t);
// Writes Plan One's model file as PLAN.DAT and reads it into r.rec.
void startWithPlanOne(Terminal& t);
// "DM" at the "?= " prompt: the listing, up to its closing text.
void listModel(Terminal& t);
// A key after a listing or an answer: back at the "?= " prompt.
void backToPrompt(Terminal& t);
// "Q" at the "?= " prompt, "y" to the question; the editor hands back to `host`.
void quitFreeFormat(Terminal& t, const std::string& host = "TORVA");
// The display entry of `editor` (model kind `kind` unless empty), its first coefficient page.
void showFirstPage(Terminal& t, const std::string& editor, const std::string& kind = "");
// PgDn on the last page: the closing text, a key, and the editor ends with status 0.
void pastLastPage(Terminal& t);
// `key`, and the editor ends with status 0.
void endWith(Terminal& t, const std::string& key);
// Row 1 after the editor ended: the hand-back to `host`.
void expectHandBackTo(Terminal& t, const std::string& host);

// The record `record` as the host `host` dumps it: one line of JSON.
std::string dumpRecord(const Terminal& t, const std::string& host = "torva",
                       const std::string& record = "r.rec");
// The record dump `dump` holds each (field, value text) of `expected`.
void expectFields(const std::string& dump,
                  const std::vector<std::pair<std::string, std::string>>& expected);
// Two record dumps agree in `fields`.
void expectSameFields(const std::string& actual, const std::string& expected,
                      const std::vector<std::string>& fields);

// Plan One as the DM command lists it (trailing blanks dropped).
extern const std::vector<std::string> kPlanOneListing;
// Plan One's model file, byte for byte.
std::string planOneModelFile();
// The model fields of a record dump that two ways of entering one model agree on.
extern const std::vector<std::string> kModelFields;

}  // namespace oredit::e2e
