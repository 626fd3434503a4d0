/*
 * Closes the dataset, swaps its statement and binds the parameters before the open; Disable and
 * Enable pair around the open and fetch, and Enable also runs after a refused read.
 */
#include "views/EventListOpen.h"

#include "FbDataSet.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataobject.h"

bool OpenEventList(TKVXC_DataObject& model, TKVXC_DSA& dsa, const QString& sql,
                   const QList<std::pair<QString, QVariant>>& params)
{
    fb::DataSet& ds = *dsa.FDS;
    ds.close();
    ds.setSelectSql(sql);
    for (const auto& [name, value] : params)
        ds.setParam(name, value);
    dsa.Disable(1);
    const bool opened = OpenListOrTell(model, ds);
    // The lists are short: counted and sorted whole.
    if (opened) ds.fetchAll();
    dsa.Enable(1, false);
    return opened;
}
