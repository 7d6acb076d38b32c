#pragma once

#include "platform/print/ReportLayout.h"

#include <QByteArray>

// A layout from one of our JSON files (compiled in as a resource or a string). Measures are in
// millimetres, font sizes in points, colours "#RRGGBB". A band's "font" is the default of its
// elements, the report's "font" that of its bands. Every key must be one of those below, with
// the right kind of value; anything else throws Exception naming where it stands.
//
// { "name": "...", "page": { "paper": "A4" | "A5" | "custom", "width": mm, "height": mm,
//                            "orientation": "portrait" | "landscape",
//                            "margins": { "left", "top", "right", "bottom" } },
//   "font": { "family", "size", "bold", "italic", "underline", "strikeOut" },
//   "bands": [ { "name", "kind": "pageHeader" | "reportTitle" | "dataHeader" | "data" |
//                "subDetail" | "dataFooter" | "child" | "summary",
//                "height", "visible", "child", "dataSet", "master", "dataBand", "pageBreakBefore",
//                "reprintOnNewPage", "shiftRows", "fill", "stripeFill", "frame": "all" | "none" | ["left", "top", "right", "bottom"],
//                "frameWidth", "font",
//                "elements": [ { "type": "text" | "line" | "rect" | "picture" | "barcode",
//                                "name", "left", "top", "width", "height", "visible", ... } ] } ] }
// text: "text", "font", "align": "left" | "center" | "right", "valign": "top" | "center" |
//       "bottom", "wrap", "grow", "color", "fill", "frame", "lineWidth";
// line: "lineWidth"; rect: "fill", "frame", "lineWidth"; picture: "keepAspect";
// barcode: "text", "symbology": "code128" | "gs1-128" | "ean13" | "qrcode", "showText".
ReportLayout ReportLayoutFromJson(const QByteArray &json);
