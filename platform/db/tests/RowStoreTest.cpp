/*
 * Stores rows of mixed values in a TRowStore and reads them back, whole through Row and one by one
 * through Value, expecting the same kind and content. A second test runs the editing calls in
 * sequence and checks the final order of the rows. Both rely on ExpectSame for comparing rows, and
 * each builds its own store, so they share no state.
 */
#include "platform/db/RowStore.h"

#include <limits>
#include <gtest/gtest.h>

namespace {

// Every kind a value takes, and the edges of each: what comes back is the value stored, kind and
// all.
TRowStore::TRow EveryKind()
{
    return {Variant(),
            Variant(QString()),
            Variant(QStringLiteral("")),
            Variant(QStringLiteral("Produto 123")),
            Variant(QStringLiteral("Ação é só Latin-1 ÿ")),
            Variant(QStringLiteral("€ 10,00 日本")),
            Variant(QString(300, QLatin1Char('x'))),
            Variant(QString(300, QChar(0x20AC))),
            Variant(QString(QChar(0xD800)) + QStringLiteral("a")),  // a lone surrogate stays as it was
            Variant(qint64(0)),
            Variant(qint64(-1)),
            Variant(std::numeric_limits<qint64>::min()),
            Variant(std::numeric_limits<qint64>::max()),
            Variant(Currency::fromRaw(-123456789)),
            Variant(Currency::fromRaw(std::numeric_limits<qint64>::max())),
            Variant(0.1),
            Variant(-std::numeric_limits<double>::infinity()),
            Variant(true),
            Variant(false),
            Variant(TDateTime(45123.75))};
}

void ExpectSame(const TRowStore::TRow &got, const TRowStore::TRow &want)
{
    // A size mismatch leaves only this helper, before the loop could index past the shorter row;
    // the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind(), want[i].kind()) << "value " << i;
        EXPECT_EQ(got[i], want[i]) << "value " << i;
        // QString's == treats a null and an empty string as equal, so nullness needs its own check
        // to tell QString() from "".
        if (want[i].kind() == Variant::Kind::String) {
            EXPECT_EQ(got[i].toString().isNull(), want[i].toString().isNull()) << "value " << i;
            EXPECT_EQ(got[i].toString().size(), want[i].toString().size()) << "value " << i;
        }
    }
}

TEST(RowStoreTest, ValuesReadBackAsStored)
{
    TRowStore store;
    const TRowStore::TRow row = EveryKind();
    store.Append(row);
    // A row without values still counts as a row: it takes index 1, which makes 2 the first index
    // past the end.
    store.Append({});
    ExpectSame(store.Row(0), row);
    for (int c = 0; c < int(row.size()); ++c) EXPECT_EQ(store.Value(0, c), row[std::size_t(c)]) << "value " << c;
    EXPECT_TRUE(store.Row(1).empty());
    EXPECT_THROW(store.Value(0, int(row.size())), std::out_of_range);
    EXPECT_THROW(store.Row(2), std::out_of_range);
}

TEST(RowStoreTest, ChangesKeepTheOtherRows)
{
    TRowStore store;
    const auto linha = [](int n) { return TRowStore::TRow{Variant(qint64(n)), Variant(QStringLiteral("P%1").arg(n))}; };
    for (int n = 0; n < 5; ++n) store.Append(linha(n));
    store.Insert(1, linha(10));
    store.Set(3, linha(20));
    store.Erase(0);
    // Each entry names the old index that moves to that place. The ids before this call are 10, 1,
    // 20, 3, 4, so a leading 4 brings the last row to the front and gives 4, 10, 1, 20, 3.
    store.Permute({4, 0, 1, 2, 3});
    std::vector<qint64> ids;
    for (int i = 0; i < store.Count(); ++i) {
        // The expected row is rebuilt from the id found, which shows that the text moved together
        // with its number.
        ExpectSame(store.Row(i), linha(int(store.Value(i, 0).toInt64())));
        ids.push_back(store.Value(i, 0).toInt64());
    }
    EXPECT_EQ(ids, (std::vector<qint64>{4, 10, 1, 20, 3}));
}

}  // namespace
