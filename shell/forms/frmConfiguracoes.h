#pragma once

#include "shell/forms/TelaConfiguracao.h"

class QComboBox;
class TCheckBoxEx;
class TComboBoxEx2;
class TEditEx;
class TEditSenha;
class TSpinEditEx;

// "Configurações": this machine's settings. The database server of NERP.cfg (scrambled there, in
// plain here; the password only replaced, never shown), the installation's two server numbers of
// the settings table (group "MYSQL") and the receipt printer. Read when the screen is first shown;
// written by "Salvar", which then closes it. The main window opens it behind the support code of
// the day.
class TfrmConfiguracoes : public TTelaConfiguracao {
    Q_OBJECT
public:
    explicit TfrmConfiguracoes(QWidget *parent = nullptr);

private:
    // Writes the connection into NERP.cfg, the server numbers that were changed on the data
    // module's second connection (committed there, with the synchronisation triggers off while
    // they are written), then the receipt printer; and closes. A failure is shown by the caller of the
    // handler and leaves the screen open; NERP.cfg keeps what was written before it.
    void BtnOkClick() override;
    // The model's lists: "Porta" for the models that take a port, "Impressora" (the installed
    // printers) for the spooler's.
    void cbFabricanteChange();
    void LerConfiguracoes() override;

    TEditEx *edtDatabase;
    TEditEx *edtHostName;
    TEditSenha *edtPassword;
    TEditEx *edtPort;
    TEditEx *edtUser;
    TSpinEditEx *edtQtdeServidores;
    TSpinEditEx *edtIdServidor;
    TComboBoxEx2 *cbFabricante;
    QComboBox *cbImpressora;
    QComboBox *cbPorta;
    TEditEx *edtMensagem;
    TCheckBoxEx *chkBaixaAutomatica;
    TCheckBoxEx *chkImpComprovante;

    // The printer chosen in "Impressora": a stored one the spooler did not list is kept as read.
    QString ImpressoraEscolhida() const;

    // The server numbers as shown: one left so is not written, and its row stays as it is (or
    // missing, which other programs tell from one holding the default).
    int fQtdeMostrada = 0;
    int fIdMostrado = 0;
};
