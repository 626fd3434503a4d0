/*
 * Resolves a station to its model's row through two range-checked lookups.
 */
#include "uMES_BASE.h"

std::unique_ptr<TMesBase> mesBase;

const TCFGModel* TMesBase::modelOf(qint64 nrsv) const
{
    const TCFGSV* sv = station(nrsv);
    return sv ? MesRow(cfg_model, sv->model) : nullptr;
}
