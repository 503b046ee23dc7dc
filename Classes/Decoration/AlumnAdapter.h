// The album and favourites hooks of the drink-making kit. This game keeps no favourites and saves
// its album picture elsewhere, so every action does nothing (callbacks are never called) and every
// query answers an empty value: "", null or 0.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class AlumnAdapter {
public:
    using SavedCallback = std::function<void(bool saved)>;

    static void saveToAlumn(engine::Image* image, const SavedCallback& callback);
    static void finished(bool saved);
    static void saveFavFinished(bool saved);
    static void deleteFavImage(int id);
    static void saveFavData();
    static void saveToFav(engine::Image* image, const SavedCallback& callback);
    static void saveToFav(const std::string& text, engine::Image* image, const SavedCallback& callback);

    static std::string getFavImagePathByID(int id);
    static std::string getFavDataPathByID(int id);
    static std::string getFavNameByID(int id);
    static std::string getFavIconNameByID(int id);
    static engine::Sprite* getFavIconByID(int id);
    static engine::Image* getFavImageByID(int id);
    static int getFavCount();
};
