# Every dependency comes from Debian's packages; nothing is vendored or downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)

pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)

# RapidJSON is header-only: the include folder, as a SYSTEM interface target.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/reader.h REQUIRED)
add_library(bbq_rapidjson INTERFACE)
target_include_directories(bbq_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})

find_path(LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_library(LAME_LIBRARY mp3lame REQUIRED)
add_library(bbq_lame INTERFACE)
target_include_directories(bbq_lame SYSTEM INTERFACE ${LAME_INCLUDE_DIR})
target_link_libraries(bbq_lame INTERFACE ${LAME_LIBRARY})

# The JDK: the JNI headers for the library a phone loads (hosts/android), javac and java for its test.
find_package(Java 11 REQUIRED COMPONENTS Development Runtime)
get_filename_component(BBQ_JAVA_HOME ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(BBQ_JAVA_HOME ${BBQ_JAVA_HOME} DIRECTORY)
get_filename_component(BBQ_JAVA_HOME ${BBQ_JAVA_HOME} DIRECTORY)
find_path(BBQ_JNI_INCLUDE_DIR jni.h PATHS ${BBQ_JAVA_HOME}/include NO_DEFAULT_PATH REQUIRED)
find_path(BBQ_JNI_PLATFORM_INCLUDE_DIR jni_md.h PATHS ${BBQ_JAVA_HOME}/include/linux NO_DEFAULT_PATH REQUIRED)
add_library(bbq_jni INTERFACE)
target_include_directories(bbq_jni SYSTEM INTERFACE ${BBQ_JNI_INCLUDE_DIR} ${BBQ_JNI_PLATFORM_INCLUDE_DIR})

if(BBQ_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BBQ_BUILD_BENCHES)
  find_package(benchmark REQUIRED)
endif()

# The game's font is a free font from fonts-dejavu-core, put in place under the game's font name.
set(BBQ_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${BBQ_FONT_SOURCE})
  message(FATAL_ERROR "fonts-dejavu-core is missing: ${BBQ_FONT_SOURCE}")
endif()
