#include "forms/singlelinetextbox.h"

#include "text/linebreaks.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace {
// A line edit passes every change through its validator, which may rewrite the text; this one
// accepts everything and only drops the line breaks, keeping the cursor where the user left it.
class LineBreakDropper final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        if (!containsLineBreak(input))
            return Acceptable;
        int dropped = 0;
        for (int i = 0; i < pos && i < input.size(); ++i) {
            if (isLineBreak(input[i]))
                ++dropped;
        }
        input = withoutLineBreaks(input);
        pos -= dropped;
        return Acceptable;
    }
};
} // namespace

void makeSingleLineTextBox(QLineEdit* box)
{
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setValidator(new LineBreakDropper(box));
}
