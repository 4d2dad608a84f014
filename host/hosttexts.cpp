/*
 * Holds the default wording of the host texts in one table, built on the first call and shared by
 * reference afterwards. A lambda fills it from pairs of entry number and text, so a text's place
 * depends on its named constant and not on the order of the lines. HostRecord's constructor copies
 * the entries into each new record.
 */
#include "host/hosttexts.h"

namespace oredit {

// The table is const and lives as long as the program's static objects, so a caller may keep the
// reference but has to change wording in a copy.
const std::array<std::string, 62>& defaultHostTexts() {
    // The initialiser runs once, even if several threads make the first call together.
    static const std::array<std::string, 62> texts = [] {
        // Starts as 62 empty strings, so an entry without a set call, such as 20 or 28, reads as
        // empty text.
        std::array<std::string, 62> t;
        // Entries count from 1 and the array from 0: entry 17 lands at index 16. The index is not
        // checked, so an entry must lie within 1..62; 0 would wrap to a huge index.
        auto set = [&t](int entry, const char* s) { t[static_cast<std::size_t>(entry - 1)] = s; };
        set(text::menuHintText, "Use the arrow keys and Enter, or press the key of an item");
        set(text::continueText, " Press any key to continue.");
        set(text::farewellText, "Thank you for using the model editor.");
        set(text::namePromptText, "What is the name of the new problem (model)");
        set(text::headerFirstLabelText, "Objective: maximize (1) or minimize (2):");
        set(text::readTitleText, "Read a Model from a Data File");
        set(text::readSubtitleText, "Type A:, B: or C: to list the files of a drive");
        set(text::fileNamePromptText, "What is the name of the data file");
        set(text::readingNoticeText, "Reading the data file, please wait ...");
        set(text::noModelText, "There is no model in the editor. Enter or read a model first.");
        set(text::saveTitleText, "Save the Model to a Data File");
        set(text::saveLine3Text,
            "The model is written as a data file that the package can read again.");
        set(text::saveLine4Text,
            "An existing file of the same name is replaced only if you agree.");
        set(text::displayTitlePrefix, "Model ");
        set(text::pageEndText, "End of page: PgDn next page, PgUp previous page, other key stays.");
        set(text::outputContinueText, "PgDn or Enter: next page   PgUp: previous page");
        set(text::headerConfirmText,
            "Are these values correct? Enter: yes, other key: change them");
        set(text::pageKeysText,
            "PgDn next page  PgUp previous  Home first field  End page end  Ctrl-End quit");
        set(text::matrixClosingText, "All pages have been shown.");
        set(text::headerCaptionText, "Describe the size and the shape of the model:");
        set(text::readDoneText, "The model has been read.");
        set(text::overwriteQuestionText, "The file exists already. Replace it (Y/N)");
        set(text::savingNoticeText, "Saving the model, please wait ...");
        set(text::savedText, "The model has been saved.");
        set(text::modifyTitlePrefix, "Modify the model ");
        set(text::modifyOutputItemText, "Display, print or save the model");
        set(text::returnItemText, "Return to the main menu");
        set(text::outputMenuTitlePrefix, "Display, Print or Save the Model ");
        set(text::outputMenuLine2Text,
            "Fixed format: coefficient pages; free format: the model as text");
        set(text::outputMenuLine3Text,
            "A text file can be read, printed or edited with other programs");
        set(text::outputMenuChoiceText, "Choose: arrow keys and Enter, an item's key, or Esc");
        set(text::displayFixedItemText, "Display in fixed format");
        set(text::printFixedItemText, "Print in fixed format");
        set(text::saveFixedItemText, "Save in fixed format");
        return t;
    }();
    return texts;
}

}  // namespace oredit
