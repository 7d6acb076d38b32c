#pragma once

#include "platform/ui/Form.h"

class QColor;
class QFont;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// Kind of timed message.
enum TTipoMensagem : int {
    tmAviso,               // notice: Sair works only after the countdown
    tmPergunta,            // question: Ok works only after the countdown
    tmPerguntaAutomatico,  // question: Ok is pressed when the countdown ends
    tmAvisoAutomatico      // notice: Sair is pressed when the countdown ends
};

// Picture of the timed message: the standard icon, or one pose of the system's mascot.
enum TTipoTuca : int { ttuNenhum, ttuCheck, ttuAlerta, ttuAnota, ttuBlock, ttuSurpresa, ttuConvida, ttuAnalisa };

// A modal message that can count down whole seconds on its buttons and then unlock them or press
// one by itself. Ends with mrOk (Ok) or mrCancel (Cancelar, Sair); the frame never closes it.
class TfrmMensagemTime : public TForm {
    Q_OBJECT
public:
    explicit TfrmMensagemTime(QWidget *parent = nullptr);

    TTipoMensagem Tipo() const { return fTipo; }
    void SetTipo(TTipoMensagem tipo) { fTipo = tipo; }
    TTipoTuca Tuca() const { return fTuca; }
    void SetTuca(TTipoTuca tuca) { fTuca = tuca; }
    QString Mensagem() const { return fMensagem; }
    void SetMensagem(const QString &mensagem);
    // Seconds of countdown; 0 for none.
    int Intervalo() const { return fIntervalo; }
    void SetIntervalo(int segundos) { fIntervalo = segundos; }
    // During the countdown Cancelar is disabled too.
    bool BloquearTudo() const { return fBloquearTudo; }
    void SetBloquearTudo(bool on) { fBloquearTudo = on; }
    // The message in a fixed-pitch font.
    bool MonoEspacado() const { return fMonoEspacado; }
    void SetMonoEspacado(bool on) { fMonoEspacado = on; }
    // The message's font and text colour (an invalid colour keeps the form's).
    void SetFonteMensagem(const QFont &fonte);
    void SetCorMensagem(const QColor &cor);

    // Milliseconds one second of the countdown lasts (1000); tests make it short.
    static void SetDuracaoSegundo(int milissegundos);

protected:
    void showEvent(QShowEvent *event) override;
    bool CloseQuery() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void FormShow();
    void TimerFecharTimer();
    void BtnOkClick();
    void BtnCancelClick();
    void BtnSairClick();
    void Legendas(int restante);
    QLabel *Pose() const;
    bool EhPergunta() const { return fTipo == tmPergunta || fTipo == tmPerguntaAutomatico; }

    QLabel *lMensagem;
    QLabel *imgAviso;
    QLabel *imgPergunta;
    QLabel *imgTucaCheck, *imgTucaAlerta, *imgTucaAnota, *imgTucaBlock, *imgTucaSurpresa,
        *imgTucaConvida, *imgTucaAnalisa;
    QWidget *lcMensagem;
    QPushButton *BtnSair;
    QWidget *lcPergunta;
    QPushButton *BtnCancel;
    QPushButton *BtnOk;
    QTimer *TimerFechar;

    TTipoMensagem fTipo = tmAviso;
    TTipoTuca fTuca = ttuNenhum;
    QString fMensagem;
    int fIntervalo = 0;
    bool fBloquearTudo = false;
    bool fMonoEspacado = false;
    int fContador = 0;
};
