#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kelvatra::test {

// The program's store, opened empty in a temporary folder for one test and closed (then removed) when this
// goes. Reopen() closes and opens the same folder again, as a restart of the program would.
class FreshStore
{
public:
    FreshStore();
    ~FreshStore();
    FreshStore(const FreshStore&) = delete;
    FreshStore& operator=(const FreshStore&) = delete;

    bool isOpen() const { return m_open; }
    QString path() const { return m_dir.path(); }
    bool reopen();

private:
    QTemporaryDir m_dir;
    bool m_open = false;
};

} // namespace kelvatra::test
