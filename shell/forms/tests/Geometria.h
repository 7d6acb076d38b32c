#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

// Where the named controls of a window stand, in its own coordinates, as "name x,y wxh": a
// change of layout shows as the lines that differ.
inline QStringList Geometria(QWidget *janela, std::initializer_list<const char *> nomes)
{
    QStringList linhas;
    for (const char *nome : nomes) {
        auto *w = janela->findChild<QWidget *>(QLatin1String(nome));
        if (!w) {
            linhas << QStringLiteral("%1 ausente").arg(QLatin1String(nome));
            continue;
        }
        const QPoint p = w->mapTo(janela, QPoint(0, 0));
        linhas << QStringLiteral("%1 %2,%3 %4x%5").arg(QLatin1String(nome)).arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
    }
    return linhas;
}
