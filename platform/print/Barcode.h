#pragma once

#include "platform/print/PreparedReport.h"

// A bar or QR code encoded by zint and drawn as vectors: filled rectangles (and the human
// readable text when asked) fitted into `rect`, in millimetres. A linear code fills the rect;
// a QR code stays square and centred. Throws Exception with zint's reason for data the
// symbology cannot encode.
std::vector<PreparedItem> DrawBarcode(Symbology symbology, const QString &data, const QRectF &rect, bool showText);
