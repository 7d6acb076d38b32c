#pragma once

#include "foundation/forms/DBGridEx.h"
#include "platform/ui/tests/Controle.h"

#include <QList>
#include <QStringList>

// A picker of one table (TSeletorTabela) as its tests drive it, its grid by its object name: the
// rows it lists, by id or by text, and the id of its current row.
class TPaginaSeletor {
public:
    explicit TPaginaSeletor(const QObject *seletor) : fSeletor(seletor) {}

    TDBGridEx *Grade() const { return Controle<TDBGridEx>(fSeletor, "DBGrid1"); }
    QList<int> Ids() const
    {
        QList<int> ids;
        for (const QVariant &id : Coluna(0)) ids << id.toInt();
        return ids;
    }
    QStringList Textos() const
    {
        QStringList textos;
        for (const QVariant &texto : Coluna(1)) textos << texto.toString();
        return textos;
    }
    int IdAtual() const
    {
        const TDBGridEx *grade = Grade();
        return grade->model()->index(grade->currentIndex().row(), 0).data().toInt();
    }

private:
    QVariantList Coluna(int coluna) const
    {
        const QAbstractItemModel *m = Grade()->model();
        QVariantList valores;
        for (int r = 0; r < m->rowCount(); ++r) valores << m->index(r, coluna).data();
        return valores;
    }

    const QObject *fSeletor;
};
