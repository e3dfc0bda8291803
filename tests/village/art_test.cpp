// Kiev's art as the build wrote it, against the model's own building table:
// every building has its growing pictures and a thumbnail, every picture
// stands in the town on the art grid with its windows inside it, a
// replacing picture names an earlier one of its building, and the
// scaffolding can be sized by its slices.
#include <set>

#include "village_fixture.h"

using koren::RealmArt;

namespace {

const RealmArt& real() {
    static RealmArt a = [] {
        village_test::data_only();
        RealmArt r;
        EXPECT_TRUE(r.load());
        return r;
    }();
    return a;
}

}  // namespace

TEST(KievArt, EveryBuildingOfTheModelHasItsPicturesAndThumbnail) {
    const RealmArt& a = real();
    ASSERT_TRUE(a.has_village);
    for (const char* b : koren::BUILD_ORDER) {
        SCOPED_TRACE(b);
        int n = 0;
        for (auto& o : a.objs) n += o.b == b;
        EXPECT_GE(n, 2) << "a building grows through at least two pictures";
        ASSERT_TRUE(a.thumbs.count(b));
        EXPECT_TRUE(plat::data_exists(a.thumbs.at(b)));
    }
    // The buildings come in the model's order, each in one run.
    std::vector<std::string> seen;
    for (auto& o : a.objs)
        if (seen.empty() || seen.back() != o.b) seen.push_back(o.b);
    ASSERT_EQ(seen.size(), koren::BUILD_ORDER.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], koren::BUILD_ORDER[i]);
}

TEST(KievArt, PicturesStandInTheTownOnTheArtGrid) {
    const RealmArt& a = real();
    ASSERT_EQ(a.px, 3);
    EXPECT_TRUE(plat::data_exists(a.base));
    // The town fills the picture exactly when it is framed whole: an art pixel is then 2 screen pixels.
    EXPECT_DOUBLE_EQ(720.0 / a.size * a.px, 2.0);
    for (size_t i = 0; i < a.objs.size(); ++i) {
        const RealmArt::Obj& o = a.objs[i];
        SCOPED_TRACE(o.file);
        EXPECT_TRUE(plat::data_exists(o.file));
        for (double v : {o.x, o.y, o.w, o.h}) EXPECT_EQ(std::fmod(v, 3.0), 0.0);
        EXPECT_GE(o.x, 0);
        EXPECT_GE(o.y, 0);
        EXPECT_LE(o.x + o.w, a.size);
        EXPECT_LE(o.y + o.h, a.size);
        for (auto& w : o.windows) {
            EXPECT_GE(w.x, o.x);
            EXPECT_LT(w.x, o.x + o.w);
            EXPECT_GE(w.y, o.y);
            EXPECT_LT(w.y, o.y + o.h);
        }
        if (o.covers >= 0) {
            ASSERT_LT(o.covers, int(i));
            const RealmArt::Obj& old = a.objs[size_t(o.covers)];
            EXPECT_EQ(old.b, o.b);
            // The new house is at least as big and stands no further back.
            EXPECT_GE(o.y + o.h, old.y + old.h);
            EXPECT_GE(o.w * o.h, old.w * old.h);
        }
    }
    const RealmArt::Lesa& l = a.lesa;
    EXPECT_TRUE(plat::data_exists(l.file));
    EXPECT_TRUE(l.sliced);
    EXPECT_EQ(l.by, l.h - 1) << "the scaffolding's ground point is on its last row";
    // Its ends fit the narrowest scaffolding the screen asks for (50 town pixels).
    EXPECT_LE((l.slice[0] + l.slice[2]) * a.px, 51);
}

TEST(KievArt, BrokenOrPartialDataLeavesItsPartsEmpty) {
    struct Case { const char* json; bool parsed; bool village; size_t objs; bool sliced; };
    const Case cases[] = {
        {"not json", false, false, 0, false},
        {"{}", true, false, 0, false},
        {R"({"village": {"size": 0}})", true, false, 0, false},
        {R"({"village": {"size": 900, "objs": [{"b": "Изба", "x": 3, "y": 3, "w": 30, "h": 30, "covers": 5}, {"x": 1}]}})",
         true, true, 1, false},
        {R"({"lesa": {"file": "l.png", "w": 10, "h": 10, "slice": [6, 1, 6, 1]}})", true, false, 0, false},
        {R"({"lesa": {"file": "l.png", "w": 20, "h": 10, "slice": [6, 1, 6, 1]}})", true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RealmArt a;
        EXPECT_EQ(a.parse(c.json), c.parsed);
        EXPECT_EQ(a.has_village, c.village);
        EXPECT_EQ(a.objs.size(), c.objs);
        EXPECT_EQ(a.lesa.sliced, c.sliced);
        for (auto& o : a.objs) EXPECT_EQ(o.covers, -1) << "only an earlier picture can be replaced";
    }
    // A broken entry before a replacing picture does not shift what it replaces.
    RealmArt a;
    ASSERT_TRUE(a.parse(R"({"village": {"size": 900, "objs": [{"x": 1}, {"b": "Изба", "w": 30, "h": 30},
        {"b": "Изба", "w": 33, "h": 33, "covers": 1}, {"b": "Изба", "covers": 0}]}})"));
    ASSERT_EQ(a.objs.size(), 3u);
    EXPECT_EQ(a.objs[1].covers, 0);
    EXPECT_EQ(a.objs[2].covers, -1) << "the broken entry replaces nothing";
}
