/*
 * Builds a ContentStore by reading each content file once from one folder. ContentFile turns any
 * JSON file that fails to load into an empty array or object, so one bad file does not keep the
 * rest from loading.
 */
#include "ContentStore.h"

#include "ContentFile.h"

namespace kelvatra::backend {

ContentStore ContentStore::load(const QString& directory)
{
    ContentStore store;
    store.m_dir = QDir(directory);
    store.m_bank.load(store.m_dir);
    store.m_licences = ContentFile::readObject(store.m_dir, "licences.json");
    store.m_signs = ContentFile::readObject(store.m_dir, "signs.json");
    store.m_videos = ContentFile::readArray(store.m_dir, "videos.json");
    store.m_articles = ContentFile::readArray(store.m_dir, "articles.json");
    store.m_notices = ContentFile::readObject(store.m_dir, "notices.json");
    // Only the "user" member of users.json is kept; any value that is not an object becomes an
    // empty object.
    const Json user = json::member(ContentFile::readObject(store.m_dir, "users.json"), "user");
    store.m_user = user.is_object() ? user : Json::object();
    return store;
}

} // namespace kelvatra::backend
