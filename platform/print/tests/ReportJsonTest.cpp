/*
 * Reads report layouts from JSON and checks both sides of the contract. One valid layout is
 * parsed, its defaults and inherited values are compared, and it is then run through PageReport
 * with two item rows to show that the parsed result prints. A table of faulty layouts follows,
 * each of which has to be refused with a message that gives the place of the mistake.
 */
#include "ReportTesting.h"

#include "platform/print/ReportJson.h"

#include <gtest/gtest.h>

namespace {
// Values are left out on purpose at several levels, because the tests below look at what fills the
// gaps: fonts come from the root or the band, flags and alignment from defaults. The line and the
// rectangle also show that an element may go without a name.
const char *const Layout = R"({
  "name": "Reduzido",
  "page": {"paper": "A5", "orientation": "landscape", "margins": {"left": 5, "top": 8, "right": 5, "bottom": 8}},
  "font": {"family": "Arial", "size": 10},
  "bands": [
    {"name": "Cabecalho", "kind": "pageHeader", "height": 12, "child": "Filho",
     "elements": [{"type": "text", "name": "Titulo", "left": 0, "top": 0, "width": 190, "height": 8,
                   "text": "[titulo]", "font": {"size": 16, "bold": true}, "align": "center"},
                  {"type": "picture", "name": "Logo", "left": 0, "top": 0, "width": 19, "height": 12}]},
    {"name": "Filho", "kind": "child", "height": 5, "visible": false, "reprintOnNewPage": true, "shiftRows": true},
    {"name": "Itens", "kind": "data", "dataSet": "itens", "height": 6, "stripeFill": "#EEEEEE",
     "font": {"family": "Courier New"},
     "elements": [{"type": "text", "name": "Nome", "left": 0, "top": 0, "width": 150, "height": 6,
                   "text": "[itens.Nome]", "grow": true, "font": {"size": 8}},
                  {"type": "text", "name": "Valor", "left": 150, "top": 0, "width": 40, "height": 6,
                   "text": "[itens.Valor]", "align": "right", "valign": "bottom", "frame": ["left", "right"]},
                  {"type": "barcode", "name": "Codigo", "left": 0, "top": 0, "width": 30, "height": 6,
                   "symbology": "qrcode", "text": "[itens.Item]"}]},
    {"name": "Rodape", "kind": "dataFooter", "dataBand": "Itens", "height": 6, "frame": "all",
     "elements": [{"type": "line", "left": 0, "top": 0, "width": 190, "height": 0, "lineWidth": 0.5},
                  {"type": "rect", "left": 0, "top": 1, "width": 10, "height": 4, "fill": "#FF0000", "frame": "none"}]}
  ]
})";
}

TEST(ReportJson, ReadsALayoutWithItsDefaults)
{
    const ReportLayout l = ReportLayoutFromJson(Layout);
    EXPECT_EQ(l.name, "Reduzido");
    // A5 is 148 x 210 mm upright; landscape swaps the sides.
    EXPECT_EQ(l.page.Size(), QSizeF(210, 148));
    EXPECT_EQ(l.page.margins, QMarginsF(5, 8, 5, 8));
    ASSERT_EQ(l.bands.size(), 4u);
    // This title names only size and weight, so its family is the root's Arial. Its "align" gives
    // just the horizontal part, and the vertical part stays at the top.
    const ReportElement &titulo = l.bands[0].elements[0];
    EXPECT_EQ(titulo.font.family, "Arial");
    EXPECT_EQ(titulo.font.size, 16);
    EXPECT_TRUE(titulo.font.bold);
    EXPECT_EQ(titulo.align, Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_FALSE(l.bands[1].visible);
    EXPECT_TRUE(l.bands[1].reprintOnNewPage);
    EXPECT_TRUE(l.bands[1].shiftRows);
    // The Itens band mentions neither flag, so both must be false here although the band before it
    // sets them.
    EXPECT_FALSE(l.bands[2].reprintOnNewPage);
    EXPECT_FALSE(l.bands[2].shiftRows);
    const ReportBand &itens = l.bands[2];
    EXPECT_EQ(itens.kind, ReportBand::Kind::Data);
    EXPECT_EQ(itens.stripeFill, QColor(0xEE, 0xEE, 0xEE));
    // The band's font is its elements' default; an element changes only what it names.
    EXPECT_EQ(itens.elements[0].font.family, "Courier New");
    EXPECT_EQ(itens.elements[0].font.size, 8);
    EXPECT_TRUE(itens.elements[0].grow);
    // Three levels meet here: the element names no font and its band names only the family, so the
    // size 10 comes from the root.
    EXPECT_EQ(itens.elements[1].font.size, 10);
    EXPECT_EQ(itens.elements[1].align, Qt::AlignRight | Qt::AlignBottom);
    // A list of sides becomes a combination of flags, while the single word "all" further down
    // stands for the full set.
    EXPECT_EQ(itens.elements[1].frame, FrameLeft | FrameRight);
    EXPECT_EQ(itens.elements[2].symbology, Symbology::QrCode);
    EXPECT_EQ(l.bands[3].frame, FrameAll);
    EXPECT_EQ(l.bands[3].elements[0].kind, ReportElement::Kind::Line);
    EXPECT_EQ(l.bands[3].elements[1].fill, QColor(Qt::red));

    PageReport r(l);
    auto items = ItemsTable(2);
    // The report gets a plain pointer; the table stays owned by this test.
    r.SetDataSet("itens", items.get());
    r.SetVariable("titulo", "Pedido");
    // The first row's raw value is 1 x 10000 + 2500 = 12500 ten-thousandths, shown as 1,25. The
    // hidden child and the picture, barcode, line and rectangle elements add no texts to the list.
    EXPECT_EQ(r.Prepare().pages.at(0).Texts(), QStringList({"Pedido", "Produto 1", "1,25", "Produto 2", "2,25"}));
}

TEST(ReportJson, RefusesWhatItDoesNotKnowSayingWhere)
{
    struct Caso { const char *rule, *json, *error; };
    // Each entry has a label for the failure trace, the faulty layout and a fragment of the
    // expected message. Positions in the messages count from 0, so bands[0].elements[0] is the
    // first element of the first band; a key at the root has no prefix.
    for (const Caso &c : {
             // Which keys are known depends on where they stand: "text" is fine on a text element
             // but refused on a line. The missing child is a different kind of mistake, since the
             // JSON is well formed and only the name it refers to is absent.
             Caso{"unknown key at the root", R"({"name": "x", "script": "x := 1"})", "script não é uma chave conhecida"},
             Caso{"unknown key of a band", R"({"bands": [{"name": "a", "kind": "data", "OnBeforePrint": "x"}]})",
                  "bands[0].OnBeforePrint não é uma chave conhecida"},
             Caso{"key of another element type", R"({"bands": [{"name": "a", "kind": "data", "elements": [{"type": "line", "text": "x"}]}]})",
                  "bands[0].elements[0].text não é uma chave conhecida"},
             Caso{"unknown font key", R"({"font": {"colour": "red"}})", "font.colour não é uma chave conhecida"},
             Caso{"unknown element type", R"({"bands": [{"name": "a", "kind": "data", "elements": [{"type": "memo"}]}]})",
                  "bands[0].elements[0].type tem o valor desconhecido \"memo\""},
             Caso{"unknown band kind", R"({"bands": [{"name": "a", "kind": "groupHeader"}]})", "bands[0].kind tem o valor desconhecido"},
             Caso{"band without kind", R"({"bands": [{"name": "a"}]})", "bands[0].kind falta"},
             Caso{"number as text", R"({"bands": [{"name": "a", "kind": "data", "height": "10"}]})", "bands[0].height deve ser um número"},
             Caso{"bad colour", R"({"bands": [{"name": "a", "kind": "data", "fill": "grey"}]})", "bands[0].fill deve ser uma cor"},
             Caso{"bad frame side", R"({"bands": [{"name": "a", "kind": "data", "frame": ["top", "middle"]}]})", "lado desconhecido \"middle\""},
             Caso{"custom paper without size", R"({"page": {"paper": "custom"}})", "\"custom\" pede width e height"},
             Caso{"missing child", R"({"name": "x", "bands": [{"name": "a", "kind": "data", "child": "b"}]})", "filha \"b\" inválida"},
             Caso{"not JSON", "{", "Modelo de relatório inválido: "},
         }) {
        SCOPED_TRACE(c.rule);
        // A layout that is accepted gives "(no error)", which contains none of the fragments, so
        // wrongly tolerated input fails too.
        const QString error = ErrorOf([&] { ReportLayoutFromJson(c.json); });
        // Fragments are compared instead of whole messages, which leaves the surrounding wording
        // free to change. They hold accented letters, hence the conversion from UTF-8.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
}
