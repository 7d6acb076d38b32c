/*
 * Builds the data and layout shared by the report tests and offers small lookups on their results.
 * ItemsTable and OrderLikeLayout belong together: the layout's data band reads the data set
 * "itens" and its fields Nome and Valor, so a test registers the table under that name and also
 * sets the variables nomeFantasia and cliente. After preparing, BandNames and FindBand inspect a
 * page, while ErrorOf turns a thrown exception into text to compare.
 */
#include "ReportTesting.h"

#include "platform/values/Exception.h"

std::unique_ptr<TFDMemTable> ItemsTable(int rows)
{
    auto t = std::make_unique<TFDMemTable>();
    // The fields are defined before CreateDataSet, which builds the table from them; the display
    // format is set on the field afterwards.
    t->FieldDefs().Add(QStringLiteral("Item"), ftInteger);
    t->FieldDefs().Add(QStringLiteral("Nome"), ftString, 75);
    t->FieldDefs().Add(QStringLiteral("Valor"), ftCurrency);
    t->CreateDataSet();
    t->FieldByName(QStringLiteral("Valor")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (int i = 1; i <= rows; ++i) {
        t->Append();
        t->FieldByName(QStringLiteral("Item")).SetAsInteger(i);
        t->FieldByName(QStringLiteral("Nome")).SetAsString(QStringLiteral("Produto %1").arg(i));
        // Raw currency counts ten-thousandths: row 2 gives 2 x 10000 + 2500 = 22500, that is 2,25.
        t->FieldByName(QStringLiteral("Valor")).SetAsCurrency(Currency::fromRaw(i * 10000 + 2500));
        t->Post();
    }
    return t;
}

ReportLayout OrderLikeLayout()
{
    using K = ReportBand::Kind;
    ReportLayout l;
    l.name = QStringLiteral("Pedido");
    // Adds a band and returns a reference to it in the layout. Use the reference only until the
    // next call, because adding a band may move the others; the code below finishes each band's
    // settings before adding the next.
    const auto band = [&](const char *name, K kind, double height, std::vector<ReportElement> elements) -> ReportBand & {
        ReportBand b = MakeBand(QLatin1String(name), kind, height);
        b.elements = std::move(elements);
        l.bands.push_back(std::move(b));
        return l.bands.back();
    };
    const auto text = [](const char *name, QRectF r, const QString &t, Qt::Alignment a = Qt::AlignLeft) {
        return ReportElement::Text(QLatin1String(name), r, t, ReportFont(), a);
    };
    // Names and kinds cross here: the band called ReportTitle1 is the page header, and PageHeader1
    // below is the report title. Tests look bands up by name, so keep both as they are.
    band("ReportTitle1", K::PageHeader, 12,
         {text("Empresa", {0, 0, 150, 6}, QStringLiteral("[nomeFantasia]")),
          text("Paginas", {150, 0, 50, 6}, QStringLiteral("Página [PAGE] de [TOTALPAGES]"), Qt::AlignRight)});
    band("PageHeader1", K::ReportTitle, 10, {text("QRLTitulo", {0, 0, 200, 8}, QStringLiteral("Orçamento de Venda"), Qt::AlignHCenter)});
    ReportBand &header = band("HeaderDadosEmpresa", K::DataHeader, 8, {text("Cliente", {0, 0, 200, 6}, QStringLiteral("Cliente: [cliente]"))});
    header.dataBand = QStringLiteral("MasterDataItens");
    // Bands are linked by name, so the child may be named before it is added. The chain runs from
    // this header through ChildEntrega and ChildDadosVeiculo to ChildTitulo.
    header.child = QStringLiteral("ChildEntrega");
    header.frame = FrameTop;
    ReportBand &entrega = band("ChildEntrega", K::Child, 6, {text("Entrada", {0, 0, 200, 6}, QStringLiteral("Entrada:"))});
    entrega.visible = false;
    entrega.child = QStringLiteral("ChildDadosVeiculo");
    ReportBand &veiculo = band("ChildDadosVeiculo", K::Child, 6, {text("Placa", {0, 0, 200, 6}, QStringLiteral("Placa:"))});
    veiculo.visible = false;
    veiculo.child = QStringLiteral("ChildTitulo");
    band("ChildTitulo", K::Child, 6, {text("Titulo", {0, 0, 200, 6}, QStringLiteral("Descrição dos Produtos"), Qt::AlignHCenter)});
    // The three columns fill the 200 mm width: 15 + 150 + 35. The first prints the [LINE]
    // placeholder and not the table's Item field.
    ReportBand &data = band("MasterDataItens", K::Data, 6,
                            {text("Item", {0, 0, 15, 6}, QStringLiteral("[LINE]"), Qt::AlignRight),
                             text("Nome", {15, 0, 150, 6}, QStringLiteral("[itens.Nome]")),
                             text("Valor", {165, 0, 35, 6}, QStringLiteral("[itens.Valor]"), Qt::AlignRight)});
    data.dataSet = QStringLiteral("itens");
    ReportBand &footer = band("FooterDadosEmpresa", K::DataFooter, 8,
                              {text("Total", {0, 0, 200, 6}, QStringLiteral("Total R$ [SUM(itens.Valor)]"), Qt::AlignRight)});
    footer.dataBand = QStringLiteral("MasterDataItens");
    footer.frame = FrameTop;
    band("ReportSummary1", K::Summary, 10, {text("Acordo", {0, 0, 200, 6}, QStringLiteral("De acordo com a proposta acima:"))});
    return l;
}

ReportBand MakeBand(const QString &name, ReportBand::Kind kind, double height)
{
    ReportBand b;
    b.name = name;
    b.kind = kind;
    b.height = height;
    return b;
}

// A band placed several times, such as an item row, is listed once for each instance.
QStringList BandNames(const PreparedPage &page)
{
    QStringList names;
    for (const PlacedBand &b : page.bands) names << b.name;
    return names;
}

// n goes down only when the name matches, as && skips the right side otherwise. With n = 1 the
// first match lowers it to 0 and the second is returned. Too few matches give null. The pointer
// leads into the page and is valid only as long as its bands are.
const PlacedBand *FindBand(const PreparedPage &page, const QString &name, int n)
{
    for (const PlacedBand &b : page.bands)
        if (b.name == name && n-- == 0) return &b;
    return nullptr;
}

// Catches Exception and what derives from it; anything else passes through to the test framework.
QString ErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}
