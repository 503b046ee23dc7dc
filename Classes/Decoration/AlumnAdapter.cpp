// AlumnAdapter: empty on purpose; see the header.
#include "AlumnAdapter.h"

// Keeps no state, so the calls can come in any order and the answers never depend on the id. A
// caller must not hang follow-up work on a SavedCallback and must test the sprite and image
// results before use; a loop up to getFavCount runs zero times.
void AlumnAdapter::saveToAlumn(engine::Image*, const SavedCallback&) {}
void AlumnAdapter::finished(bool) {}
void AlumnAdapter::saveFavFinished(bool) {}
void AlumnAdapter::deleteFavImage(int) {}
void AlumnAdapter::saveFavData() {}
void AlumnAdapter::saveToFav(engine::Image*, const SavedCallback&) {}
void AlumnAdapter::saveToFav(const std::string&, engine::Image*, const SavedCallback&) {}

std::string AlumnAdapter::getFavImagePathByID(int)
{
    return "";
}

std::string AlumnAdapter::getFavDataPathByID(int)
{
    return "";
}

std::string AlumnAdapter::getFavNameByID(int)
{
    return "";
}

std::string AlumnAdapter::getFavIconNameByID(int)
{
    return "";
}

engine::Sprite* AlumnAdapter::getFavIconByID(int)
{
    return nullptr;
}

engine::Image* AlumnAdapter::getFavImageByID(int)
{
    return nullptr;
}

int AlumnAdapter::getFavCount()
{
    return 0;
}
