#pragma once

#include "platform/dialogs/DialogService.h"
#include "platform/ui/Form.h"
#include "test_support/TestDatabase.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QAbstractButton;
class TDM1;
class TMdiParentForm;

// A fresh database, NERP.cfg in a folder of its own (scrambled with the station's key), the data
// module connected to it, a main window for the MDI children and two installed printers,
// "Balcão" and "Cozinha".
class ConfiguracoesTest : public DbTest {
public:
    ConfiguracoesTest();
    ~ConfiguracoesTest() override;

protected:
    void SetUp() override;
    void TearDown() override;

    TDM1 &DM() { return *fDM; }
    // The screen opened through the MDI form manager, shown, its values read.
    template <class T>
    T *Abrir()
    {
        return qobject_cast<T *>(AbrirForm(FormClass<T>()));
    }
    // Whether a screen of the class is open.
    bool Aberta(const QString &classe) const;
    // Presses the button and lets the screen's closing run.
    static void Clicar(QAbstractButton *botao);
    // The texts of the messages shown since the last call.
    QStringList Mensagens();
    // A setting as another session sees it; "<nenhuma>" when it has no row.
    QString Guardado(const QString &grupo, const QString &chave);
    // Every row of the settings table as "grupo/chave=valor" ("<NULL>" for NULL), spelled as
    // stored, sorted.
    QStringList Tabela();
    // The bytes of NERP.cfg.
    QByteArray Arquivo() const;
    static void Assentar();

    ScopedScriptedDialogs fDialogos;

private:
    TForm *AbrirForm(const TFormClass &classe);

    QTemporaryDir fHome;
    std::unique_ptr<TDM1> fDM;
    std::unique_ptr<TMdiParentForm> fPrincipal;
};
