/*
 * Edits a date by segments that lie at fixed character positions. Key releases and clicks are
 * turned into a caret position, which picks the segment to select or the unit to move. Changes
 * made through Qt's setDateTime fire OnChange; SetDateTime and SetShowTime go through fSilencio,
 * which holds the signal back while it is not 0. The last selected segment is remembered, because
 * setting a new date rewrites the text and loses the selection.
 */
#include "foundation/forms/DateEditEx.h"

#include "foundation/forms/SilentChange.h"
#include "platform/os/Clock.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TDateEditEx::TDateEditEx(QWidget *parent) : QDateTimeEdit(parent), fCores(this)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // Qt's default minimum lies in 1752; earlier dates could not be entered.
    setMinimumDate(QDate(100, 1, 1));
    // Needs the calendar popup switched on above: without it Qt refuses a calendar widget of one's
    // own.
    CriarBotoesData();
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (fSilencio == 0)
            emit OnChange();
    });
    lineEdit()->installEventFilter(this);
    SetDate(Clock::Today());
}

void TDateEditEx::CriarBotoesData()
{
    // "Agora" and "Hoje" under the calendar: the operator's choice, so they fire OnChange.
    auto *calendario = new QCalendarWidget(this);
    calendario->setObjectName(QStringLiteral("Calendario"));
    calendario->setGridVisible(true);
    setCalendarWidget(calendario);
    auto *layout = qobject_cast<QBoxLayout *>(calendario->layout());
    if (!layout)
        return;
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    auto botao = [this, calendario, linha](const QString &nome, const QString &caption, auto valor) {
        auto *b = new QPushButton(caption, calendario);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, calendario, valor] {
            // Qt's own setter and not SetDateTime, so OnChange is not silenced.
            setDateTime(valor());
            calendario->window()->close();
        });
        linha->addWidget(b);
    };
    botao(QStringLiteral("btnNow"), QStringLiteral("Agora"), [] { return Clock::Now(); });
    botao(QStringLiteral("btnToday"), QStringLiteral("Hoje"), [] { return QDateTime(Clock::Today(), QTime(0, 0)); });
    layout->addLayout(linha);
}

void TDateEditEx::SetReadOnlyEx(bool on)
{
    setReadOnly(on);
    fCores.Pintar(on);
}

void TDateEditEx::SetDateTime(const QDateTime &value)
{
    TSilentChange silencio(fSilencio, fActiveChangeValue);
    setDateTime(value);
}

void TDateEditEx::SetDate(const QDate &value) { SetDateTime(QDateTime(value, QTime(0, 0))); }

void TDateEditEx::SetShowTime(bool on)
{
    // A new format is no new date for the listeners, so this is silent even with
    // ActiveChangeValue.
    TSilentChange silencio(fSilencio, false);
    setDisplayFormat(on ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
}

void TDateEditEx::SelecionarSegmento(int inicio, int tamanho)
{
    fSelInicio = inicio;
    fSelTamanho = tamanho;
    lineEdit()->setSelection(inicio, tamanho);
}

void TDateEditEx::Selecionar(Segmento segmento)
{
    // The positions follow "dd/MM/yyyy HH:mm:ss" and have to change along with the formats in
    // SetShowTime.
    switch (segmento) {
    case sgDia: SelecionarSegmento(0, 2); break;
    case sgMes: SelecionarSegmento(3, 2); break;
    case sgAno: SelecionarSegmento(6, 4); break;
    case sgHora: SelecionarSegmento(11, 2); break;
    case sgMinuto: SelecionarSegmento(14, 2); break;
    case sgSegundo: SelecionarSegmento(17, 2); break;
    case sgNenhum: break;
    }
}

TDateEditEx::Segmento TDateEditEx::SegmentoDoClique(int p) const
{
    // A caret right behind a segment counts for the next one: 2 gives the month. Position 10 gives
    // the hour in "05/03/2024 14:30:00", but the year when the text ends there.
    if (p <= 1) return sgDia;
    if (p <= 4) return sgMes;
    if (p <= 9) return sgAno;
    if (p <= 12) return lineEdit()->text().size() <= 10 ? sgAno : sgHora;
    if (p <= 15) return sgMinuto;
    if (p <= 19) return sgSegundo;
    return sgNenhum;
}

void TDateEditEx::Mover(int p, int sentido)
{
    // Takes the same caret ranges as SegmentoDoClique. Months and years go by addMonths, which
    // keeps the day within the month: 31/01/2024 moved up one month gives 29/02/2024.
    QDateTime valor = dateTime();
    if (p <= 1) valor = valor.addDays(sentido);
    else if (p <= 4) valor = valor.addMonths(sentido);
    else if (p <= 9) valor = valor.addMonths(12 * sentido);
    else if (p <= 12) valor = valor.addSecs(3600 * sentido);
    else if (p <= 15) valor = valor.addSecs(60 * sentido);
    else if (p <= 19) valor = valor.addMSecs(1000 * sentido);
    else return;
    // The operator's change, as typing or the calendar: it tells the listeners whatever
    // ActiveChangeValue says (which is about dates set from code).
    setDateTime(valor);
    lineEdit()->setSelection(fSelInicio, fSelTamanho);
}

void TDateEditEx::focusInEvent(QFocusEvent *event)
{
    QDateTimeEdit::focusInEvent(event);
    fCores.GuardarNormal(isReadOnly());
    // Comes after the base class, which makes a selection of its own.
    Selecionar(sgDia);
}

void TDateEditEx::focusOutEvent(QFocusEvent *event)
{
    try {
        fCores.Pintar(isReadOnly());
        // The base class settles the typed text first, so OnExit listeners read the final date.
        QDateTimeEdit::focusOutEvent(event);
        Selecionar(sgDia);
        emit OnExit();
    } catch (const std::exception &) {
        // Leaving the control never fails the focus change.
    }
}

void TDateEditEx::keyPressEvent(QKeyEvent *event)
{
    // Passed on to Qt, an arrow would act on the press and again on the release.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Handled when the key is released, as the system's editor does.
        event->accept();
        return;
    default:
        QDateTimeEdit::keyPressEvent(event);
    }
}

void TDateEditEx::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit *edit = lineEdit();
    const QString texto = edit->text();
    switch (event->key()) {
    case Qt::Key_Left: {
        // The caret goes to the start of the selection, or one place left.
        const int p = edit->hasSelectedText() ? edit->selectionStart() : qMax(0, edit->cursorPosition() - 1);
        edit->setCursorPosition(p);
        // With the month selected p is 3, which selects the day; with the year selected it is 6,
        // which selects the month.
        if (p == 0 || p == 3 || p == 4) Selecionar(sgDia);
        else if (p >= 6 && p <= 9) Selecionar(sgMes);
        else if (p == 11 || p == 12) Selecionar(sgAno);
        else if (p == 14 || p == 15) Selecionar(sgHora);
        else if (p == 17 || p == 18) Selecionar(sgMinuto);
        break;
    }
    case Qt::Key_Right: {
        // The caret goes past the selection, skipping the separator that follows it.
        int p = edit->hasSelectedText() ? edit->selectionEnd() : qMin(int(texto.size()), edit->cursorPosition() + 1);
        // With the day selected the end is 2, the slash is skipped and 3 selects the month. With
        // the year selected and no time shown, p stays at 10, the end of the text, and the year is
        // selected again. This has to come before setCursorPosition, which drops the selection.
        if (edit->hasSelectedText() && p < texto.size() && !texto.at(p).isDigit())
            ++p;
        edit->setCursorPosition(p);
        if (p == 0 || p == 1 || p == 3) Selecionar(sgMes);
        else if (p == 4 || p == 6 || p == 10) Selecionar(sgAno);
        else if ((p >= 7 && p <= 9) || p == 11) Selecionar(sgHora);
        else if (p == 12 || p == 14) Selecionar(sgMinuto);
        else if (p == 15 || (p >= 17 && p <= 19)) Selecionar(sgSegundo);
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The caret of a selected segment is its start.
        Mover(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
              event->key() == Qt::Key_Up ? 1 : -1);
        break;
    default:
        QDateTimeEdit::keyReleaseEvent(event);
    }
}

bool TDateEditEx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        // Let the editor place the caret first, then select the segment under it.
        static_cast<QObject *>(lineEdit())->event(event);
        Selecionar(SegmentoDoClique(lineEdit()->cursorPosition()));
        // The direct call has already delivered the event, passing by the event filters; true
        // keeps Qt from delivering it again.
        return true;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}
