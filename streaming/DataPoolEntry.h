// One entry of the data pool: a value, or a table of values addressed by column and row.
//
// For now an entry holds a single value; tables, observers and streaming come with the data pool.
#ifndef DATAPOOLENTRY_H
#define DATAPOOLENTRY_H

#include "GUIValue.h"
#include "Qe_Types.h"

class CDataPoolEntry
{
public:
    explicit CDataPoolEntry(const CGUIValue& kValue) : m_kValue(kValue) {}

    // The value at column uiX of row uiY; an index beyond the stored values gives the first one.
    CGUIValue& Get(Qe_UInt, Qe_UInt) { return m_kValue; }

private:
    CGUIValue m_kValue;
};

#endif // DATAPOOLENTRY_H
