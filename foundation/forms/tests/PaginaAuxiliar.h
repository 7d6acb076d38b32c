#pragma once

#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/EditEx.h"
#include "platform/db/DataSet.h"
#include "platform/ui/tests/Controle.h"

#include <QList>
#include <QTest>
#include <QTimer>

// The lookup dialog (TlstAuxiliar) as its tests and its openers' tests drive it, its controls by
// their object names: the grid and the rows it shows, the search line and the delayed search's
// timer.
class TPaginaAuxiliar {
public:
    explicit TPaginaAuxiliar(const QObject *lista) : fLista(lista) {}

    TDBGridEx *Grade() const { return Controle<TDBGridEx>(fLista, "grdAuxiliar"); }
    QString Busca() const { return Controle<TEditEx>(fLista, "edtConsulta")->text(); }
    QTimer *Timer() const { return Controle<QTimer>(fLista, "Timer1"); }
    // The rows the grid shows; none while a search on the thread reads them.
    TDataSet *Linhas() const
    {
        TDataSet *linhas = Grade()->DataSet();
        if (!linhas) ADD_FAILURE() << "the lookup's grid shows no rows";
        return linhas;
    }
    // The first column of the rows shown.
    QList<qint64> Ids() const
    {
        QList<qint64> ids;
        if (const TDataSet *linhas = Linhas())
            for (int r = 0; r < linhas->RecordCount(); ++r) ids << linhas->RowValue(r, 0).toInt64();
        return ids;
    }
    // The text put into the search line and the delayed search due now: back once it has started.
    void Buscar(const QString &texto) const
    {
        Controle<TEditEx>(fLista, "edtConsulta")->setText(texto);
        QTimer *timer = Timer();
        timer->start(0);
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 5000));
    }

private:
    const QObject *fLista;
};
