// The report dataset of the chart reports and the scaling of their bars.

#include "reports/uKVXC_VDS.h"
#include "uREPORTS_HD.h"
#include "util/uKVXL.h"
#include "util/uKVXL_math.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The kind picks both the call that declares a field in the constructor and the setter VDS_load
// uses for it.
enum class Kind { Int, Float, Str };

// One field of the report dataset: the value of `slot` of `block` of the
// row, or (block -1) a field the reports set themselves.
struct Field {
    // A UTF-16 literal, so the table needs no QString objects of its own; both users of the table
    // convert the name with fromUtf16.
    const char16_t* name;
    Kind kind;
    // Entries that name no block keep -1, and VDS_load tests for it before it indexes the row.
    int block = -1;
    int slot = 0;
};

// Indices into RRetDat::Row, so they must match the numbering of the blocks there. Blocks 2 and 3
// have no field in this dataset.
constexpr int A = 0, E = 1, U = 4, M = 5, AU = 6;

// The fields in their order; au_c, au_rg7, au_rg11, auem_k_c and auem_k_p
// are sums of blocks, set by VDS_load.
const Field kFields[] = {
    {u"mc", Kind::Int},
    {u"z0", Kind::Int},
    {u"zok0", Kind::Int},
    {u"znok0", Kind::Int},
    {u"maszyna", Kind::Str},
    {u"oznaczenie", Kind::Str},
    {u"a_c", Kind::Int, A, 0},
    {u"a_cn", Kind::Int, A, 2},
    {u"a_w0", Kind::Int, A, 3},
    {u"a_w1", Kind::Int, A, 4},
    {u"a_w2", Kind::Int, A, 5},
    {u"a_w3", Kind::Int, A, 6},
    {u"a_rg7", Kind::Float, A, 7},
    {u"a_rg8", Kind::Float, A, 8},
    {u"a_rg9", Kind::Float, A, 9},
    {u"a_rg10", Kind::Float, A, 10},
    {u"a_rg11", Kind::Float, A, 11},
    {u"a_k_p", Kind::Float, A, 12},
    {u"a_k_c", Kind::Float, A, 13},
    {u"a_k_suma", Kind::Float, A, 14},
    {u"a_mttr1", Kind::Float, A, 15},
    {u"a_mttr2", Kind::Float, A, 16},
    {u"a_mtbf", Kind::Float, A, 17},
    {u"a_mtbfn", Kind::Float, A, 18},
    {u"a_c_n", Kind::Int},
    {u"u_c", Kind::Int, U, 0},
    {u"u_cn", Kind::Int, U, 2},
    {u"u_w0", Kind::Int},
    {u"u_w1", Kind::Int},
    {u"u_w2", Kind::Int},
    {u"u_w3", Kind::Int},
    {u"u_rg7", Kind::Float, U, 7},
    {u"u_rg8", Kind::Float, U, 8},
    {u"u_rg9", Kind::Float, U, 9},
    {u"u_rg10", Kind::Float, U, 10},
    {u"u_rg11", Kind::Float, U, 11},
    {u"u_k_p", Kind::Float, U, 12},
    {u"u_k_c", Kind::Float, U, 13},
    {u"u_k_suma", Kind::Float, U, 14},
    {u"u_mttr1", Kind::Float, U, 15},
    {u"u_mttr2", Kind::Float, U, 16},
    {u"u_mtbf", Kind::Float, U, 17},
    {u"au_c", Kind::Int},
    {u"au_rg7", Kind::Float},
    {u"au_rg11", Kind::Float},
    {u"au_mttr1", Kind::Float, AU, 15},
    {u"au_mttr2", Kind::Float, AU, 16},
    {u"au_mtbf", Kind::Float, AU, 17},
    {u"e_c", Kind::Int, E, 0},
    {u"e_cn", Kind::Int, E, 2},
    {u"e_rg7", Kind::Float, E, 7},
    {u"e_rg8", Kind::Float, E, 8},
    {u"e_rg9", Kind::Float, E, 9},
    {u"e_rg10", Kind::Float, E, 10},
    {u"e_rg11", Kind::Float, E, 11},
    {u"e_k_p", Kind::Float, E, 12},
    {u"e_k_c", Kind::Float, E, 13},
    {u"e_k_suma", Kind::Float, E, 14},
    {u"e_mttr1", Kind::Float, E, 15},
    {u"e_mttr2", Kind::Float, E, 16},
    {u"m_c", Kind::Int, M, 0},
    {u"m_cn", Kind::Int, M, 2},
    {u"m_rg7", Kind::Float, M, 7},
    {u"m_rg8", Kind::Float, M, 8},
    {u"m_rg9", Kind::Float, M, 9},
    {u"m_rg10", Kind::Float, M, 10},
    {u"m_rg11", Kind::Float, M, 11},
    {u"m_k_p", Kind::Float, M, 12},
    {u"m_k_c", Kind::Float, M, 13},
    {u"m_k_suma", Kind::Float, M, 14},
    {u"m_mttr1", Kind::Float, M, 15},
    {u"m_mttr2", Kind::Float, M, 16},
    {u"auem_k_c", Kind::Float},
    {u"auem_k_p", Kind::Float},
};

// The result table holds counts as doubles, and integer fields take them through here. In the
// default rounding mode 2.5 gives 2 and 3.5 gives 4.
int rounded(double v)
{
    return int(std::nearbyint(v)); // halves to even
}

} // namespace

// Declares the dataset from the same table VDS_load reads, so a new block value needs just one new
// entry in kFields. CreateDS comes after the loop, when the whole set of fields has been declared.
TORVO_HD_TOOLS::TORVO_HD_TOOLS() : vds(std::make_unique<TKVX_VDSSimple>())
{
    for (const Field& f : kFields) {
        const QString name = QString::fromUtf16(f.name);
        switch (f.kind) {
        case Kind::Int:
            vds->AddInt(name);
            break;
        case Kind::Float:
            vds->AddFloat(name);
            break;
        case Kind::Str:
            vds->AddStr(name, 100);
            break;
        }
    }
    vds->CreateDS();
}

// Defined here because the header only forward-declares TKVX_VDSSimple, and unique_ptr needs the
// complete type to delete it.
TORVO_HD_TOOLS::~TORVO_HD_TOOLS() = default;

// Works on entries 1 to step, so step must not exceed 31. The maximum has to be complete before
// the first length is computed, hence two loops. It starts at 0: values 5, 20, 10 give 20, and a
// run without positive values leaves 0. Lengths beyond step keep their earlier contents.
void TORVO_HD_TOOLS::ch_dat_recalc(int step)
{
    ch_dat_max = 0;
    for (int i = 1; i <= step; ++i)
        ch_dat_max = qMax(ch_dat_max, ch_dat[i]);
    for (int i = 1; i <= step; ++i)
        ch_dat_p[i] = myMath->procent(ch_dat_max, ch_dat[i]);
}

// Copies the row as it stands, so its derived values (MTTR, MTBF, block 6) must have been computed
// by recalc before. mc is a row index of the result table, from 0 to Rows - 1.
void TORVO_HD_TOOLS::VDS_load(const TORVO_HD& chd, int mc)
{
    const RRetDat::Row& row = chd.dOut.z[mc];
    for (const Field& f : kFields) {
        if (f.block < 0) continue;
        const QString name = QString::fromUtf16(f.name);
        const double value = row[f.block][f.slot];
        if (f.kind == Kind::Int)
            vds->SInt(name, rounded(value));
        else
            vds->Sfloat(name, value);
    }
    // The sums are taken from the separate blocks: 3 failures and 2 defects give an au_c of 5.
    vds->SInt(u"au_c"_s, rounded(row[A][0] + row[U][0]));
    vds->Sfloat(u"au_rg7"_s, row[A][7] + row[U][7]);
    vds->Sfloat(u"au_rg11"_s, row[A][11] + row[U][11]);
    // The four blocks 0, 1, 4 and 5 are added; block 6 stays out, since it would count failures
    // and defects a second time.
    vds->Sfloat(u"auem_k_c"_s, row[A][13] + row[E][13] + row[U][13] + row[M][13]);
    vds->Sfloat(u"auem_k_p"_s, row[A][12] + row[E][12] + row[U][12] + row[M][12]);
}

void TORVO_HD_TOOLS::VDS_reset()
{
    vds->ResetDS();
}
