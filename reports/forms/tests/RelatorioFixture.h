#pragma once

#include "platform/dialogs/DialogService.h"
#include "platform/print/PreparedReport.h"
#include "platform/print/ReportOutput.h"
#include "platform/print/ReportPreview.h"
#include "test_support/TestDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TDM1;

// The report forms' tests: the data module on a fresh database, the station's folder in a
// temporary one, the company Casa Nuvora, the previews kept and the dialogs answered by the test.
class RelatorioTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "caption: text" of the messages shown since the last call.
    QStringList Mensagens();
    // Every text of the last preview's pages.
    QStringList Textos() const;
    // The SELECT statements the station's connection has run.
    int Selects();
    // The last preview as a PDF file in the station's folder.
    QString Pdf(const QString &nome) const;

    QTemporaryDir fHome;
    ScopedScriptedDialogs fDialogos;
    std::unique_ptr<TDM1> fDM;
    // "title xN" of every preview, N its copies; the last one's pages.
    QStringList fPreviews;
    PreparedReport fUltimo;

private:
    QString fTitulo;
    PreviewHandler fPreviewAnterior;
};
