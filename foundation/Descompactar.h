#pragma once

#include <QString>

#include <functional>

// Receives the unpacker's progress texts ("Descompactando: 1 de 3"); an empty text clears them.
using TProgressoDescompactar = std::function<void(const QString &Texto)>;

// Unpacks the updater's archive into the folder Destino. The file is zlib-compressed as a whole;
// inside: the entry count, then per entry the name (length and UTF-8 bytes), the content (length
// and bytes) and one separator byte; lengths are 32-bit little-endian. Only the file-name part of
// each name is used, so that nothing is written outside Destino; a name without one ("", "..",
// "a/") throws. Existing files are overwritten. An archive that ends early or a file that cannot
// be written throws Exception; the files already written stay. Before each entry the progress
// text is given and pending events are processed; the text is cleared on every way out.
void Descompactar(const QString &Arquivo, const QString &Destino, const TProgressoDescompactar &Progresso = {});
