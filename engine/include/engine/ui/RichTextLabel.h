#pragma once

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// A text label whose text carries markup (<b>, <color=#rrggbb>, <size=N>).
// The label's own size, colour and weight are the style outside any tag.
class RichTextLabel : public TextLabel {
public:
    bool bold = false;

    // The text split into styled runs; parsed again only after the text or style changes.
    const std::vector<TextRun>& Runs() const;

private:
    mutable std::vector<TextRun> runs_;
    mutable TextRun parsedStyle_;
    mutable std::string parsedText_;
    mutable bool parsed_ = false;
};

}  // namespace engine
