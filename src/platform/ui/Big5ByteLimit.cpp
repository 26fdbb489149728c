#include "platform/ui/Big5ByteLimit.h"

#include "platform/Big5Text.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class Big5ByteValidator : public QValidator {
public:
    Big5ByteValidator(int limit, QLineEdit* box) : QValidator(box), box_(box), limit_(limit)
    {
        held_ = Big5::byteLength(box->text());
        QObject::connect(box, &QLineEdit::textChanged, this,
                         [this](const QString& text) { held_ = Big5::byteLength(text); });
    }

    State validate(QString& input, int&) const override
    {
        // setText leaves the box unmodified: the program's text is taken
        // whole. A typed edit may shorten text over the limit, never lengthen it.
        if (!box_->isModified())
            return Acceptable;
        const int bytes = Big5::byteLength(input);
        return bytes <= limit_ || bytes <= held_ ? Acceptable : Invalid;
    }

private:
    QLineEdit* box_;
    int limit_;
    int held_ = 0;   // bytes of the text the box holds now
};

} // namespace

void LimitBig5Bytes(QLineEdit* box, int bytes)
{
    // Every character takes at least one byte, so the character limit never
    // refuses what the byte limit allows.
    box->setMaxLength(bytes);
    box->setValidator(new Big5ByteValidator(bytes, box));
}
