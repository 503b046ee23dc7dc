// Particle systems: any property list is loaded as a particle definition, and a system that loads
// is run for two seconds of frames on a stage and drawn.
#include "FuzzSupport.h"
#include "GLDraw.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietOnce();
    fuzz::clearScratch();
    const std::string path = fuzz::writeInput("particle.plist", data, size);
    FrameDriver driver;
    Scene* scene = Scene::create();
    driver.runScene(scene);
    if (ParticleSystem* particles = ParticleSystem::create(path)) {
        particles->setPosition(32, 32);
        scene->addChild(particles);
        driver.step(120);
        fuzz::drawOnce(particles);
        particles->stopSystem();
        driver.step(2);
    }
    return 0;
}
