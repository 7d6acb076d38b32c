#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <string>

// Where a control stands in its window, as "x,y wxh", shown or not.
inline QString LugarNaJanela(QWidget *janela, const QWidget *w)
{
    const QPoint p = w->mapTo(janela, QPoint(0, 0));
    return QStringLiteral("%1,%2 %3x%4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
}

// Where the named controls of a window stand, as "name x,y wxh": a change of layout shows as the
// lines that differ.
inline QStringList Geometria(QWidget *janela, std::initializer_list<const char *> nomes)
{
    QStringList linhas;
    for (const char *nome : nomes) {
        const QWidget *w = janela->findChild<QWidget *>(QLatin1String(nome));
        linhas << QLatin1String(nome) + QLatin1Char(' ') + (w ? LugarNaJanela(janela, w) : QStringLiteral("ausente"));
    }
    return linhas;
}

// Where each named control of a window stands, as the operator sees it: the window's size, then
// one line per control, its place and size in the window (or "oculto"), and under it the caption
// that names it, with its text. A test compares the lines with what the screen showed when it was
// pinned, so that the screen built another way still puts every box and caption where the
// operator knows it.
inline std::string Disposicao(QWidget *janela, std::initializer_list<const char *> nomes)
{
    const auto lugar = [janela](const QWidget *w) { return w->isVisibleTo(janela) ? LugarNaJanela(janela, w) : QStringLiteral("oculto"); };
    QString linhas = QStringLiteral("janela %1x%2\n").arg(janela->width()).arg(janela->height());
    for (const char *nome : nomes) {
        const QWidget *w = janela->findChild<QWidget *>(QLatin1String(nome));
        if (!w) {
            linhas += QLatin1String(nome) + QLatin1String(" ausente\n");
            continue;
        }
        linhas += QLatin1String(nome) + QLatin1Char(' ') + lugar(w) + QLatin1Char('\n');
        for (const QLabel *rotulo : janela->findChildren<QLabel *>())
            if (rotulo->buddy() == w)
                linhas += QLatin1String("  \"") + rotulo->text() + QLatin1String("\" ") + lugar(rotulo) + QLatin1Char('\n');
    }
    return linhas.toStdString();
}
