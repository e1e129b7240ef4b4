/*
 * Switches the image on its own object to sliced drawing as it wakes; an object without an image
 * is left alone.
 */
#include "ui/widgets/SlicedImage.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"

void SlicedImage::Register(engine::ComponentRegistry& registry) {
    registry.Register<SlicedImage>("SlicedImage");
}

void SlicedImage::Awake() {
    if (engine::Image* image = gameObject().GetComponent<engine::Image>())
        image->SetType(engine::ImageType::Sliced);
}
