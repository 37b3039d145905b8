/*
 * Keeps a data-pool value as a matrix of m_uiMaxX by m_uiMaxY cells, stored row by row in one flat
 * array that starts as a single cell. Set stores a cell only when its value differs, then queues
 * the entry with CGUIDataPool instead of notifying anyone at once. NotifyDataPoolConnectors hands
 * the entry to each bound connector and then to the optional callback. Values written by objects
 * arrive through OnNotification, which takes the pool's lock and drops echoes before calling Set.
 */
#include "streaming/DataPoolEntry.h"

#include "streaming/DataPoolConnector.h"
#include "core/GUIComponentManager.h"
#include "streaming/GUIDataPool.h"
#include "core/utils/GUITrace.h"

#include <cstdint>
#include <vector>

CDataPoolEntry::CDataPoolEntry()
    : CGUIObserver(), CGUISubject(), m_uiMaxX(1), m_uiMaxY(1), m_kValue(1), m_eDataID(DUMMY_DATAPOOLRESOURCE),
      m_pDataPoolCallback(nullptr), m_bQueued(false), m_uiDeliveredInPass(0)
{
}

CDataPoolEntry::CDataPoolEntry(const CGUIValue& kValue) : CDataPoolEntry()
{
    m_kValue[0] = kValue;
}

CDataPoolEntry::~CDataPoolEntry() {}

const CGUIValue& CDataPoolEntry::Get(Qe_UInt uiX, Qe_UInt uiY)
{
    // The row-major index is built in 64 bits. A cell past the end, such as (1, 2) of a 2 x 2
    // entry (index 5 of 4 cells), reads cell 0 instead.
    const std::uint64_t uiIndex = static_cast<std::uint64_t>(uiX) + static_cast<std::uint64_t>(uiY) * m_uiMaxX;
    if (uiIndex < m_kValue.GetQuantity())
    {
        return m_kValue[static_cast<Qe_UInt>(uiIndex)];
    }
    return m_kValue[0];
}

void CDataPoolEntry::GetQuantity(Qe_UInt& uiX, Qe_UInt& uiY) const
{
    uiX = m_uiMaxX;
    uiY = m_uiMaxY;
}

void CDataPoolEntry::Set(const CGUIValue& kValue, Qe_UInt uiX, Qe_UInt uiY)
{
    const CGUIValue& kCurrent = Get(uiX, uiY);
    // An equal value of the same type is neither stored nor queued, so rewriting a value raises no
    // notification.
    if (kCurrent.GetType() == kValue.GetType() && !(kCurrent != kValue))
    {
        return;
    }
    // In 64 bits: a row far beyond the last must not wrap back into the matrix.
    const std::uint64_t uiIndex = static_cast<std::uint64_t>(uiX) + static_cast<std::uint64_t>(uiY) * m_uiMaxX;
    if (uiIndex < m_kValue.GetQuantity())
    {
        m_kValue[static_cast<Qe_UInt>(uiIndex)] = kValue;
        CGUIDataPool::AddToNotificationQueue(*this);
    }
}

void CDataPoolEntry::SetQuantity(Qe_UInt uiMaxX, Qe_UInt uiMaxY, const Qe_Bool& bPreserve)
{
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    // A zero dimension is logged and ignored, so every entry keeps at least one cell.
    if (uiMaxX == 0 || uiMaxY == 0)
    {
        rkTrace.Log("ERROR: ", "DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n",
                    "GUIDataPool", Qe_String(static_cast<Qe_Int>(__LINE__)));
        return;
    }
    // For example, 65536 x 65537 gives 4295032832 cells, which is over the 32-bit limit.
    const std::uint64_t uiCells = static_cast<std::uint64_t>(uiMaxX) * uiMaxY;
    if (uiCells > 0xFFFFFFFFu)
    {
        // The cell count would wrap in 32 bits and leave cells without storage.
        rkTrace.Log("ERROR: ",
                    Qe_String("DataPoolEntry::SetMaxSize: ") + Qe_String(uiMaxX) + " x " + Qe_String(uiMaxY) +
                        " cells are too many. Ignored. \n",
                    "GUIDataPool", Qe_String(static_cast<Qe_Int>(__LINE__)));
        return;
    }
    // The same shape returns here and keeps the contents, even when bPreserve is false.
    if (uiMaxX == m_uiMaxX && uiMaxY == m_uiMaxY)
    {
        return;
    }
    const Qe_UInt uiNewCells = static_cast<Qe_UInt>(uiCells);
    // Copies the overlapping top-left block into the new row width. For example, going from 3 x 2
    // to 2 x 3, old cell (1, 1) at index 4 moves to index 3.
    if (bPreserve)
    {
        Qe_TArray<CGUIValue> kKept(uiNewCells);
        const Qe_UInt uiCols = uiMaxX < m_uiMaxX ? uiMaxX : m_uiMaxX;
        const Qe_UInt uiRows = uiMaxY < m_uiMaxY ? uiMaxY : m_uiMaxY;
        for (Qe_UInt y = 0; y < uiRows; ++y)
        {
            for (Qe_UInt x = 0; x < uiCols; ++x)
            {
                kKept[x + y * uiMaxX] = m_kValue[x + y * m_uiMaxX];
            }
        }
        m_kValue.SetQuantity(uiNewCells, false);
        for (Qe_UInt i = 0; i < uiNewCells; ++i)
        {
            m_kValue[i] = kKept[i];
        }
    }
    else
    {
        m_kValue.SetQuantity(uiNewCells, false);
    }
    // The dimensions change only after the storage is resized, so Get's bounds check always
    // matches the array.
    m_uiMaxX = uiMaxX;
    m_uiMaxY = uiMaxY;
}

CDataPoolEntry& CDataPoolEntry::operator=(const CDataPoolEntry& kOther)
{
    if (&kOther == this)
    {
        return *this;
    }
    // The values and dimensions are not copied. Bindings are added in both directions: kOther's
    // connectors also observe this entry, and this entry observes every subject kOther observes.
    m_eDataID = kOther.m_eDataID;
    m_pDataPoolCallback = kOther.m_pDataPoolCallback;
    for (auto it = kOther.GetObserverList().GetBegin(); it.IsValid(); ++it)
    {
        CGUISubject::AddObserver(*it);
    }
    for (auto it = kOther.GetSubjectList().GetBegin(); it.IsValid(); ++it)
    {
        (*it)->AddObserver(this);
    }
    return *this;
}

void CDataPoolEntry::AddObserver(CDataPoolConnector* pkConnector)
{
    CGUISubject::AddObserver(pkConnector);
}

void CDataPoolEntry::NotifyDataPoolConnectors()
{
    // A copy of the list: a control may unbind connectors while it takes the value.
    std::vector<CGUIObserver*> kConnectors;
    for (auto it = GetObserverList().GetBegin(); it.IsValid(); ++it)
    {
        kConnectors.push_back(*it);
    }
    // Connectors go first, then the callback; each is given the entry itself and reads the current
    // cells.
    for (CGUIObserver* pkConnector : kConnectors)
    {
        static_cast<CDataPoolConnector*>(pkConnector)->OnNotification(*this);
    }
    if (m_pDataPoolCallback != nullptr)
    {
        m_pDataPoolCallback(*this);
    }
}

void CDataPoolEntry::OnNotification(const CGUIValue& kValue, const CGUIObject*, Qe_UInt uiX, Qe_UInt uiY)
{
    // If Lock returns false, the value is not written.
    if (CGUIDataPool::Lock())
    {
        // A value the pool reports as an echo for this cell is skipped, and the lock is released
        // first.
        if (CGUIDataPool::IsEchoLocked(*this, kValue, uiX, uiY))
        {
            CGUIDataPool::Unlock();
            return;
        }
        try
        {
            Set(kValue, uiX, uiY);
        }
        catch (...)
        {
            CGUIDataPool::Unlock();
            throw;
        }
        CGUIDataPool::Unlock();
    }
}
