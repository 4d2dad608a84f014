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
constexpr int outputMenuHeader1 = 51;  // 51..54: header lines 1 to 4
constexpr int outputMenuItem1 = 55;    // 55..57: items 1 to 3
}  // namespace text

// Entry k at index k - 1; entries the editors never use are empty.
const std::array<std::string, 62>& defaultHostTexts();

}  // namespace oredit
