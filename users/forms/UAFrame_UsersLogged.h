#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QAction;
class QPushButton;
class TDBGridEx;
class TDataSet;
class TUAApplicationMessage;
class TUserAccess;

// The console's page of the users logged in to this application, on which computer and since
// when; with a messaging component on the main window, a message goes to the selected one.
class TUAFrame_UsersLogged : public QWidget {
    Q_OBJECT
public:
    explicit TUAFrame_UsersLogged(TUserAccess &userAccess, QWidget *parent = nullptr);
    ~TUAFrame_UsersLogged() override;

    // Fills the list; the close button triggers sair (the console's "Sair") when one is given.
    void SetWindow(QAction *sair = nullptr);
    TDataSet *DSUserLogados() const { return fList.get(); }

private:
    TDBGridEx *DBGrid;
    QPushButton *BitMsg, *BitRefresh, *BtExit;

    void BitRefreshClick();
    void BitMsgClick();
    void Open();

    TUserAccess &fUA;
    QPointer<TUAApplicationMessage> UAMes;
    std::unique_ptr<TDataSet> fList;
};
