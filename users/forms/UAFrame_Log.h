#pragma once

#include "users/LogViewer.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class TDBGridEx;
class TDataSet;
class TUserAccess;

// The console's audit-log page: the lines between two days from a minimum level up, of every
// user or one, newest first; Apagar deletes the lines chosen.
class TUAFrame_Log : public QWidget {
    Q_OBJECT
public:
    explicit TUAFrame_Log(TUserAccess &userAccess, QWidget *parent = nullptr);
    ~TUAFrame_Log() override;

    // Fills the choices (this year, every level, the users the operator may see) and lists; the
    // close button triggers sair (the console's "Sair") when one is given.
    void SetWindow(QAction *sair = nullptr);
    void FiltrarLog();
    // The choice as the controls hold it.
    TUALogSelection Selection() const;
    TDataSet *DSLog() const { return fDSLog.get(); }

private:
    TDBGridEx *DBGrid1;
    QLabel *lbUsuario, *lbData, *lbNivel;
    QComboBox *ComboUsuario, *ComboNivel;
    QDateEdit *Data1, *Data2;
    QFrame *Bevel3;
    QPushButton *btfiltro, *btexclui, *btfecha;
    QStringList ListIdUser;

    void Show(std::unique_ptr<TDataSet> listing);
    void btexcluiClick();

    TUserAccess &fUA;
    TUALogViewer fViewer;
    std::unique_ptr<TDataSet> fDSLog;
};
