/*
 * Builds a white framed band inside the given parent, with a stretching bold label and a 32-pixel
 * icon in one row, and returns the widgets for the caller to fill.
 */
#include "users/forms/UAHeader.h"

#include "users/forms/Named_p.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

TUAHeader MakeHeader(QWidget *parent, const char *panelName, const char *labelName)
{
    auto *panel = Named(new QFrame(parent), panelName);
    panel->setFrameShape(QFrame::StyledPanel);
    // Without this the frame would not paint the white Window colour set below.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto *label = Named(new QLabel(panel), labelName);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    label->setFont(bold);
    auto *image = Named(new QLabel(panel), "Image1");
    image->setPixmap(parent->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    auto *row = new QHBoxLayout(panel);
    row->addWidget(label, 1);
    row->addWidget(image);
    return {panel, label, image};
}
