#pragma once

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>
#include <QStyle>

class QMdiSubWindow;
class QPushButton;
class TFDConnection;
class TUAControls;
class TUserAccess;

// The main window's user component ("UserAccess1"); nullptr without a main window.
TUserAccess *UserAccessPrincipal();

// What the list and record screens share: an MDI child with key preview; its rights component
// UAControls1 (NotAllowed naDisabled, no group) answers to the main window's UserAccess1; while it
// exists Ctrl+Tab and Ctrl+Shift+Tab do nothing, so the keyboard does not switch MDI children;
// it maximises itself whenever it becomes the active child; and closing it releases it through
// the MDI form manager, on every path.
//
// Creation ends when the form is first shown, once the derived class has placed its components
// and set its fields: the rights are applied (UAControls1->Loaded), then FormCreate runs; when
// either fails, the error is shown and the form closes. Every showing then runs FormShow.
class TTelaMDI : public TForm {
    Q_OBJECT
public:
    explicit TTelaMDI(QWidget *parent = nullptr);

    // The form's component name, as the rights rows and the grid layouts name it ("lstVendas").
    QString NomeForm() const;

protected:
    // The rights component; the derived screens set its group and ask it what is allowed.
    TUAControls *UAControls1;

    virtual void FormCreate() {}
    virtual void FormShow() {}
    // Maximises the window.
    virtual void FormActivate();
    // Whether creation has ended (the form has been shown).
    bool Criado() const { return fCriado; }
    // Runs once, when the form has agreed to close. An exception whose message contains "CLOSE"
    // (in any case) is ignored and any other shown; the form is released either way.
    virtual void FormClose() {}

    // A button of the form's button bar: its component name, caption, hint and picture.
    QPushButton *Botao(const char *nome, const QString &texto, const QString &dica, QStyle::StandardPixmap icone);
    // Whether a button may be pressed: enabled and not hidden, as a handler asks before it acts.
    bool Ativo(const QWidget *button) const;
    // Commits the connection; a commit that fails is rolled back before its error goes on.
    static void Confirmar(TFDConnection &conexao);
    // A handler called from the event loop: an exception it raises is shown, as the application
    // shows every error that reaches it (letting it into Qt would end the program).
    template <class F>
    static void Protegido(F &&handler)
    {
        try {
            handler();
        } catch (const std::exception &e) {
            MostrarErro(e);
        }
    }
    static void MostrarErro(const std::exception &e);

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void AcompanharJanela();
    void AjustarJanelaMaximizada();

    bool fCriado = false;
    bool fFechado = false;
    QPointer<QMdiSubWindow> fJanela;
};
