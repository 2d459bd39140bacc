/*
 * Opens Storage in a private temporary folder and closes it on destruction or before reopening the
 * same folder.
 */
#include "FreshStore.h"

#include "services/Storage.h"

namespace kelvatra::test {

FreshStore::FreshStore()
{
    m_open = m_dir.isValid() && Storage::open(m_dir.path());
}

FreshStore::~FreshStore()
{
    Storage::close();
}

bool FreshStore::reopen()
{
    Storage::close();
    m_open = Storage::open(m_dir.path());
    return m_open;
}

} // namespace kelvatra::test
