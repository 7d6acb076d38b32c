#pragma once

#include "foundation/forms/CoresEditor.h"

#include <QDateTimeEdit>

// The date editor of the screens: day, month and four-digit year ("dd/MM/yyyy"), optionally with
// the time ("dd/MM/yyyy hh:mm:ss"). Clicks and the arrow keys select one segment; up and down move
// the segment under the caret by one unit. Every change the operator makes (typing, up and down,
// the calendar and its "Agora" and "Hoje", the mouse wheel) fires OnChange once; setting the date
// from code fires it only with ActiveChangeValue; a date set to what it holds is no change and
// fires nothing. Starts at today's date.
class TDateEditEx : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TDateEditEx(QWidget *parent = nullptr);

    TColor ColorReadOnly() const { return fCores.ColorReadOnly(); }
    void SetColorReadOnly(TColor color) { fCores.SetColorReadOnly(color); }
    bool ReadOnlyEx() const { return isReadOnly(); }
    void SetReadOnlyEx(bool on);

    bool ActiveChangeValue() const { return fActiveChangeValue; }
    void SetActiveChangeValue(bool on) { fActiveChangeValue = on; }
    // The date setter of code: silent unless ActiveChangeValue.
    void SetDateTime(const QDateTime &value);
    void SetDate(const QDate &value);

    void SetShowTime(bool on);

    // Selects the characters of one segment and remembers them.
    void SelecionarSegmento(int inicio, int tamanho);

signals:
    void OnChange();
    void OnExit();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CriarBotoesData();
    enum Segmento { sgNenhum, sgDia, sgMes, sgAno, sgHora, sgMinuto, sgSegundo };
    void Selecionar(Segmento segmento);
    Segmento SegmentoDoClique(int posicao) const;
    void Mover(int posicao, int sentido);

    TCoresEditor fCores;
    bool fActiveChangeValue = false;
    int fSilencio = 0;
    int fSelInicio = 0;
    int fSelTamanho = 2;
};
