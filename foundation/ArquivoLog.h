#pragma once

#include <QByteArray>
#include <QString>

// The day's files of Log/ beside the executable (the error log, the post-error log). They may
// hold server texts and the values of customer rows, so the folder and its files are readable
// by their owner only, like NERP.cfg.

// Appends the line to the file of that name in Log/, both created when missing. Every line
// break of the file ends up as CR LF. The file is rewritten whole through a temporary one, so a
// failed write never loses what it held; a folder that takes no new files still takes the write.
// Throws Exception when the folder or the file cannot be written.
void AcrescentarAoLog(const QString &nomeArquivo, const QByteArray &linha);
