#pragma once

#include "users/MailUserAccess.h"

#include <QDialog>

class QLabel;

// The small window on top of the others while a notice is sent; the main window hands the mail
// component its maker: mail.CriarStatus = [] { return std::make_unique<TUAEMailForm>(); }.
class TUAEMailForm : public QDialog, public TUAMailStatus {
    Q_OBJECT
public:
    explicit TUAEMailForm(QWidget *parent = nullptr);

    void Mostrar() override;
    void Repintar() override;
    void Bipar() override;

private:
    QLabel *lbStatus;
};
