/*
 * Builds a modal result dialog from a request: an optional icon beside the text, and a row of
 * buttons below. Each way out ends in done() with a result taken from the request: a button gives
 * its own, Esc the cancel button's and closing the window the close result. The value mrNone for
 * either of the last two turns that way out off.
 */
#include "platform/ui/MessageDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The pairs go first: replacing the lone \r before them would turn each \r\n into two line breaks.
QString LineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// SP_CustomBase stands for "no icon" here; the constructor then adds no image label.
QStyle::StandardPixmap KindIcon(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning: return QStyle::SP_MessageBoxWarning;
    case DialogKind::Error: return QStyle::SP_MessageBoxCritical;
    case DialogKind::Information: return QStyle::SP_MessageBoxInformation;
    case DialogKind::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case DialogKind::Custom: break;
    }
    return QStyle::SP_CustomBase;
}
}

TMessageDialog::TMessageDialog(const MessageRequest &request, QWidget *parent)
    : QDialog(parent), fCancelButton(request.cancelButton), fCloseResult(request.closeResult)
{
    setObjectName(QStringLiteral("MessageDialog"));
    // The title falls back in steps: the request's caption, the caption of its kind, then the
    // application's display name.
    QString caption = request.caption.isEmpty() ? DialogKindCaption(request.kind) : request.caption;
    if (caption.isEmpty())
        caption = QGuiApplication::applicationDisplayName();
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (fCloseResult == mrNone)
        setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto *body = new QHBoxLayout;
    if (const auto icon = KindIcon(request.kind); icon != QStyle::SP_CustomBase) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        image->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size, size));
        image->setAlignment(Qt::AlignTop);
        body->addWidget(image);
    }
    auto *message = new QLabel(LineBreaks(request.text), this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    // A line longer than some eighty characters (a link, a server's answer) goes on in the next
    // ones, broken at blanks, and the box never grows past the screen it opens on.
    message->setWordWrap(true);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Leaves 200 pixels of the screen's width for the icon, margins and frame, but never goes
    // below 320: a screen 1920 wide allows a text of 1720.
    if (screen) message->setMaximumWidth(std::max(320, screen->availableGeometry().width() - 200));
    // What a message names (a link, an error's text) can be selected and copied.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(message, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *defaultButton = nullptr;
    for (int i = 0; i < request.buttons.size(); ++i) {
        const int result = request.buttons[i];
        // A list of texts shorter than the list of buttons is allowed: the buttons past its end
        // get their standard text.
        const QString text = i < request.buttonTexts.size() ? request.buttonTexts[i] : StandardButtonText(result);
        auto *button = new QPushButton(text, this);
        button->setObjectName(ButtonName(result));
        // The result is captured by value, as the loop variable is gone by the time of the click.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons->addWidget(button);
        // If two buttons share the default result, the first one is the default.
        if (result == request.defaultButton && !defaultButton)
            defaultButton = button;
    }
    buttons->addStretch();
    if (defaultButton) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Keeps the window at the layout's size hint, so the operator can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TMessageDialog::ButtonName(int modalResult)
{
    switch (modalResult) {
    case mrOk: return QStringLiteral("OK");
    case mrCancel: return QStringLiteral("Cancel");
    case mrAbort: return QStringLiteral("Abort");
    case mrRetry: return QStringLiteral("Retry");
    case mrIgnore: return QStringLiteral("Ignore");
    case mrYes: return QStringLiteral("Yes");
    case mrNo: return QStringLiteral("No");
    case mrClose: return QStringLiteral("Close");
    case mrHelp: return QStringLiteral("Help");
    case mrTryAgain: return QStringLiteral("TryAgain");
    case mrContinue: return QStringLiteral("Continue");
    case mrAll: return QStringLiteral("All");
    case mrNoToAll: return QStringLiteral("NoToAll");
    case mrYesToAll: return QStringLiteral("YesToAll");
    default: return QStringLiteral("Button%1").arg(modalResult);
    }
}

// Takes plain Esc away from QDialog, which would call reject() and return its own code instead of
// the request's. The key is consumed even when there is no cancel button, so Esc then does
// nothing. Esc with a modifier and other keys go on to QDialog.
void TMessageDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (fCancelButton != mrNone)
            done(fCancelButton);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMessageDialog::closeEvent(QCloseEvent *event)
{
    // Removing the title bar's button doesn't stop other close requests, such as a call of
    // close(), so they are refused here.
    if (fCloseResult == mrNone) {
        event->ignore();
        return;
    }
    event->accept();
    done(fCloseResult);
}
