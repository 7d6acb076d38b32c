/*
 * Builds a prompt, an editor and two buttons at computed positions, without a layout manager. The
 * constructor works from top to bottom, since each control is placed from the geometry of the one
 * above it and the prompt can widen the window. The buttons end the dialog through accept and
 * reject, and the text stays readable through Value() afterwards.
 */
#include "platform/ui/InputDialog.h"

#include "platform/ui/FilteredLineEdit.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

// Multiplies in 64 bits so that the product can't overflow an int, and rounds halves away from
// zero: MulDiv(50, 7, 4) is 87.5 and gives 88. A zero denominator gives -1.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    return int(std::lround(double(qint64(number) * numerator) / denominator));
}

TInputDialog::TInputDialog(const InputRequest &request, QWidget *parent)
    : QDialog(parent),
      fPrompt(new QLabel(request.prompt, this)),
      fEdit(new TFilteredLineEdit(this)),
      fOk(new QPushButton(QStringLiteral("Ok"), this)),
      fCancel(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(request.caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fPrompt->setObjectName(QStringLiteral("Prompt"));
    fEdit->setObjectName(QStringLiteral("Edit"));
    fOk->setObjectName(QStringLiteral("OK"));
    fCancel->setObjectName(QStringLiteral("Cancel"));

    // Dialog units: the average width of the letters and the height of a line.
    const QFontMetrics metrics = fontMetrics();
    const int x = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int y = metrics.height();

    int clientWidth = MulDiv(180, x, 4);
    fPrompt->adjustSize();
    fPrompt->move(MulDiv(8, x, 4), MulDiv(8, y, 8));
    // A long prompt widens the window, keeping the same margin on its right as on its left.
    if (fPrompt->width() + 2 * fPrompt->x() > clientWidth)
        clientWidth = fPrompt->width() + 2 * fPrompt->x();

    const int editWidth = MulDiv(164, x, 4);
    fEdit->setGeometry((clientWidth - editWidth) / 2, fPrompt->geometry().bottom() + 1 + 8, editWidth,
                       fEdit->sizeHint().height());
    fEdit->SetPasswordEcho(request.password);
    fEdit->SetNumeric(request.editor == InputEditor::Numeric);
    fEdit->SetNumbersOnly(request.numbersOnly);
    fEdit->SetNoEspecialChar(request.noEspecialChar);
    fEdit->SetUpperCase(request.upperCase);
    if (request.maxLength > 0)
        fEdit->setMaxLength(request.maxLength);
    if (request.blueText) {
        QPalette palette = fEdit->palette();
        palette.setColor(QPalette::Text, Qt::blue);
        fEdit->setPalette(palette);
    }
    // Set after the filters and the length limit, so that they apply to the initial value too.
    fEdit->setText(request.value);
    fEdit->selectAll();

    const int buttonWidth = MulDiv(50, x, 4);
    const int buttonHeight = MulDiv(14, y, 8);
    const int buttonTop = fEdit->geometry().bottom() + 1 + 8;
    // Three equal gaps: a width of 315 with buttons of 88 leaves 46 for each, so the second button
    // starts at 180.
    const int gap = (clientWidth - 2 * buttonWidth) / 3;
    fOk->setGeometry(gap, buttonTop, buttonWidth, buttonHeight);
    fCancel->setGeometry(2 * gap + buttonWidth, buttonTop, buttonWidth, buttonHeight);
    fOk->setDefault(true);
    connect(fOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(fCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(clientWidth, buttonTop + buttonHeight + 8);
    fEdit->setFocus();
}

QString TInputDialog::Value() const { return fEdit->text(); }
