# Bullet for both builds, compiled here from Debian's source package (apt-get source bullet,
# through scripts/fetch-sources.sh) with the flags of the rest of the game, and its maths pointed
# at the engine's own (engine/src/physics/BulletMaths.h): the desktop and the browser run the
# same physics to the bit. PD_BULLET_SOURCE names an unpacked source; by default it is fetched
# once into build-deps/src.
set(PD_BULLET_SOURCE "" CACHE PATH "An unpacked Debian Bullet source (fetched when empty)")
if(NOT PD_BULLET_SOURCE)
  set(fetched ${CMAKE_SOURCE_DIR}/build-deps/src)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-sources.sh ${fetched} bullet
                  RESULT_VARIABLE failed)
  file(GLOB found LIST_DIRECTORIES true ${fetched}/bullet-*)
  if(failed OR NOT found)
    message(FATAL_ERROR "Bullet's source could not be fetched into ${fetched} (apt-get source "
                        "bullet); give an unpacked one with -DPD_BULLET_SOURCE=DIR")
  endif()
  list(GET found 0 PD_BULLET_SOURCE)
endif()
set(bullet ${PD_BULLET_SOURCE}/src)
if(NOT EXISTS ${bullet}/btBulletDynamicsAll.cpp)
  message(FATAL_ERROR "${PD_BULLET_SOURCE} is no Bullet source: no src/btBulletDynamicsAll.cpp")
endif()

add_library(pd_bullet STATIC ${bullet}/btLinearMathAll.cpp ${bullet}/btBulletCollisionAll.cpp
  ${bullet}/btBulletDynamicsAll.cpp)
target_include_directories(pd_bullet SYSTEM PUBLIC ${bullet})
target_include_directories(pd_bullet PRIVATE ${CMAKE_SOURCE_DIR}/engine/include)
set(PD_BULLET_MATHS -include ${CMAKE_SOURCE_DIR}/engine/src/physics/BulletMaths.h)
# Bullet's own code is not ours to warn about, nor to sanitize.
target_compile_options(pd_bullet PRIVATE -w ${PD_BULLET_MATHS})
if(PD_SANITIZE)
  target_compile_options(pd_bullet PRIVATE -fno-sanitize=all)
endif()
target_link_libraries(pd_bullet PUBLIC pd_maths)

set(BULLET_INCLUDE_DIRS ${bullet})
set(BULLET_LIBRARIES pd_bullet)
