// The texts a host module hands the editors in hostTexts, by entry number, and the
// package's default wording of them for a fresh record.
#pragma once

#include <array>
#include <string>

namespace oredit {

namespace text {
constexpr int menuHintText = 17;
constexpr int continueText = 18;
constexpr int farewellText = 19;
constexpr int namePromptText = 21;
constexpr int headerFirstLabelText = 22;
constexpr int readTitleText = 23;
constexpr int readSubtitleText = 24;
constexpr int fileNamePromptText = 25;
constexpr int readingNoticeText = 26;
constexpr int noModelText = 27;
constexpr int saveTitleText = 29;
constexpr int saveLine3Text = 30;
constexpr int saveLine4Text = 31;
constexpr int displayTitlePrefix = 32;
constexpr int pageEndText = 33;
constexpr int outputContinueText = 34;
constexpr int headerConfirmText = 36;
constexpr int pageKeysText = 37;
constexpr int matrixClosingText = 38;
constexpr int headerCaptionText = 40;
constexpr int readDoneText = 41;
constexpr int overwriteQuestionText = 43;
constexpr int savingNoticeText = 44;
constexpr int savedText = 45;
constexpr int modifyTitlePrefix = 46;
constexpr int modifyOutputItemText = 49;
constexpr int returnItemText = 50;
// The output menu: four header lines (the first followed by the problem name; the fourth
// also the modify menu's second header line), then its three items.
constexpr int outputMenuTitlePrefix = 51;
constexpr int outputMenuLine2Text = 52;
constexpr int outputMenuLine3Text = 53;
constexpr int outputMenuChoiceText = 54;
constexpr int displayFixedItemText = 55;
constexpr int printFixedItemText = 56;
constexpr int saveFixedItemText = 57;
}  // namespace text

// Entry k at index k - 1; entries the editors never use are empty.
const std::array<std::string, 62>& defaultHostTexts();

}  // namespace oredit
