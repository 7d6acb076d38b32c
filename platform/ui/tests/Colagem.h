#pragma once

#include "platform/dialogs/DialogService.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVector>
#include <gtest/gtest.h>

// The operator's ways of putting a text into a box without typing it.
enum class TColagem { CtrlV, ShiftInsert, Menu, BotaoDoMeio, Soltar };

inline const char *NomeColagem(TColagem via)
{
    switch (via) {
    case TColagem::CtrlV: return "Ctrl+V";
    case TColagem::ShiftInsert: return "Shift+Insert";
    case TColagem::Menu: return "context menu";
    case TColagem::BotaoDoMeio: return "middle button";
    case TColagem::Soltar: return "drop";
    }
    return "?";
}

// Every way there is here: the middle button pastes only where the system has a selection.
inline QVector<TColagem> Colagens()
{
    QVector<TColagem> vias{TColagem::CtrlV, TColagem::ShiftInsert, TColagem::Menu, TColagem::Soltar};
    if (QGuiApplication::clipboard()->supportsSelection()) vias << TColagem::BotaoDoMeio;
    return vias;
}

// A point of the box where a click or a drop lands at that cursor position.
inline QPoint PontoDaPosicao(QLineEdit *caixa, int posicao)
{
    const int y = caixa->height() / 2;
    for (int x = 0; x < caixa->width(); ++x)
        if (caixa->cursorPositionAt(QPoint(x, y)) == posicao) return QPoint(x, y);
    ADD_FAILURE() << "no point of the box at position " << posicao;
    return QPoint(0, y);
}

// The context menu's Paste, as the operator picks it: the menu opens on the box and closes as
// the item is chosen.
inline void ColarPeloMenu(QLineEdit *caixa)
{
    const QPoint ponto(2, 2);
    QContextMenuEvent evento(QContextMenuEvent::Mouse, ponto, caixa->mapToGlobal(ponto));
    QApplication::sendEvent(caixa, &evento);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(w);
        if (!menu || !menu->isVisible()) continue;
        for (QAction *acao : menu->actions()) {
            if (acao->objectName() != QLatin1String("edit-paste")) continue;
            // The menu hides, then the item acts, before any event is handled: the box has the
            // focus still.
            menu->close();
            acao->trigger();
            // The platform without windows leaves the window the menu stood on inactive.
            QCoreApplication::processEvents();
            if (!caixa->window()->isActiveWindow()) {
                caixa->window()->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(caixa->window()));
            }
            return;
        }
    }
    ADD_FAILURE() << "the box's context menu has no Paste";
}

// A text dragged from another program and dropped at that point of the box; whether the box
// took the drop (refused, the text stays where it was dragged from, even when moved).
inline bool Soltar(QLineEdit *caixa, const QString &texto, QPoint ponto)
{
    QMimeData dados;
    dados.setText(texto);
    QDragEnterEvent entra(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(caixa, &entra);
    QDropEvent solta(QPointF(ponto), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    solta.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(caixa, &solta);
    QCoreApplication::processEvents();  // a refusal's notice comes once the drop is over
    return solta.isAccepted();
}

// Puts the text where that way takes it from (the clipboard, the selection, a drag from another
// program) and pastes or drops it into the box, which has the focus: over the selection or at the
// cursor, and a drop where the cursor stands.
inline void Colar(QLineEdit *caixa, const QString &texto, TColagem via)
{
    switch (via) {
    case TColagem::CtrlV:
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
        return;
    case TColagem::ShiftInsert:
        QGuiApplication::clipboard()->setText(texto);
        QTest::keyClick(caixa, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case TColagem::Menu:
        QGuiApplication::clipboard()->setText(texto);
        ColarPeloMenu(caixa);
        return;
    case TColagem::BotaoDoMeio:
        QGuiApplication::clipboard()->setText(texto, QClipboard::Selection);
        QTest::mouseClick(caixa, Qt::MiddleButton, Qt::NoModifier, PontoDaPosicao(caixa, caixa->cursorPosition()));
        return;
    case TColagem::Soltar:
        Soltar(caixa, texto, PontoDaPosicao(caixa, caixa->cursorPosition()));
        return;
    }
}

// The texts of the messages shown since the last call.
inline QStringList Mostrados(ScriptedDialogs &dialogos)
{
    QStringList textos;
    for (const MessageRequest &m : dialogos.shownMessages) textos << m.text;
    dialogos.shownMessages.clear();
    return textos;
}
