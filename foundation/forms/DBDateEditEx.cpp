/*
 * Edits a date field, with SemData standing for NULL in both directions. The link calls
 * MostrarCampo, which sets the date under fMostrando; other date changes pass through dateChanged
 * to Gravar. Both date and text changes refresh the error icon.
 */
#include "foundation/forms/DBDateEditEx.h"

#include "foundation/forms/EdicaoDados.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace {
// The lowest date stands for NULL and shows as an empty text.
const QDate SemData(1752, 9, 14);
}

TDBDateEditEx::TDBDateEditEx(QWidget *parent)
    : QDateEdit(parent), fLink([this](TFieldDataLink::TMudanca) { MostrarCampo(); })
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(SemData);
    // Shown in place of the minimum date. It is a space because an empty special text turns the
    // feature off.
    setSpecialValueText(QStringLiteral(" "));
    // Set before the connection below, whose slot uses fErro, not yet created here.
    setDate(SemData);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate &data) {
        IndicarErro();
        if (!fMostrando)
            Gravar(data);
    });
    fErro = lineEdit()->addAction(style()->standardIcon(QStyle::SP_MessageBoxCritical), QLineEdit::TrailingPosition);
    fErro->setObjectName(QStringLiteral("acErroData"));
    fErro->setToolTip(QStringLiteral("Data inválida"));
    fErro->setVisible(false);
    // The editor's own updates of its text come with its signals blocked: the date change covers them.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { IndicarErro(); });
}

bool TDBDateEditEx::ErroIndicado() const { return fErro->isVisible(); }

void TDBDateEditEx::IndicarErro()
{
    // A copy, since validate takes the text by reference and may change it.
    QString texto = lineEdit()->text();
    int posicao = 0;
    fErro->setVisible(validate(texto, posicao) != QValidator::Acceptable);
}

void TDBDateEditEx::SetDataBinding(TDataSet *dataSet, const QString &fieldName) { fLink.SetDataBinding(dataSet, fieldName); }

QDate TDBDateEditEx::Data() const { return date() == SemData ? QDate() : date(); }

void TDBDateEditEx::MostrarCampo()
{
    const TField *field = fLink.Field();
    // Keeps the setDate below from writing the value just read back into the field.
    fMostrando = true;
    setReadOnly(fLink.DataSet() && !fLink.CanModify());
    const QDate data = field && !field->IsNull() ? field->GetAsDateTime().toDate() : QDate();
    setDate(data.isValid() ? data : SemData);
    fMostrando = false;
}

void TDBDateEditEx::Gravar(const QDate &data)
{
    // A date set by code on a read-only editor changes the display but not the field.
    if (isReadOnly())
        return;
    GravarCampo(fLink, [&](TField &field) {
        if (data == SemData)
            field.Clear();
        else
            field.SetAsDateTime(TDateTime::fromDate(data));
    });
}

void TDBDateEditEx::focusOutEvent(QFocusEvent *event)
{
    // Runs before the base handler; if today differs from the current date, dateChanged also
    // writes it to the field.
    if (!lineEdit()->hasAcceptableInput() && !isReadOnly())
        setDate(Clock::Today());
    QDateEdit::focusOutEvent(event);
}

void TDBDateEditEx::keyPressEvent(QKeyEvent *event)
{
    // When EditarParaTecla returns false the key is swallowed, so the text stays as it was.
    if (!isReadOnly() && !EditarParaTecla(fLink, *event)) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}
