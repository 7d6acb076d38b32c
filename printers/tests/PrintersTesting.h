#pragma once

#include "printers/ConfigMiniImpressora.h"
#include "printers/MiniImpressora.h"
#include "test_support/ErroDe.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

// Each test gets its own folder beside the "executable" (NERP_HOME) with its own NERP.cfg, and
// instant pauses that are written down with how much had reached the port file at that moment.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings record the printers are handed (a new one per test: no receipt printer).
    TConfigMiniImpressora &Config() { return fConfig; }
    // A key written straight into NERP.cfg.
    void Ini(const QString &secao, const QString &chave, const QString &valor);
    QString Caminho(const QString &nome) const { return fDir.filePath(nome); }

    // The pauses made (milliseconds) and the size of `fArquivoPausas` at each of them.
    QList<int> fPausas;
    QList<qint64> fTamanhoNasPausas;
    QString fArquivoPausas;
    QTemporaryDir fDir;
    TConfigMiniImpressora fConfig;
};

QByteArray LerArquivo(const QString &caminho);
// The receipts' title: bold, centred, expanded.
TFonteMiniImpressora FonteTitulo();
