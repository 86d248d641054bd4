/*
 * Supplies the parsed runs of a marked-up label and parses again only when the text or the base
 * style has changed.
 */
#include "engine/ui/RichTextLabel.h"

#include "engine/ui/TextLabelFields.h"

namespace engine {

PD_COMPONENT(RichTextLabel, "Text with bold, colour and size markup in a UI element.") {
    DeclareTextLabelFields(fields);
    fields.Add("bold", &RichTextLabel::bold);
}

const std::vector<TextRun>& RichTextLabel::Runs() const {
    const TextRun style{"", bold, color, fontSize};
    // Comparing with the last input catches direct writes to the fields. The flag forces the first
    // parse, even if the text is empty. The returned reference shows new contents after a later
    // parse.
    if (!parsed_ || parsedText_ != text || !(parsedStyle_ == style)) {
        runs_ = ParseRichText(text, style);
        parsedText_ = text;
        parsedStyle_ = style;
        parsed_ = true;
    }
    return runs_;
}

}  // namespace engine
