// The article text's thumbnail blocks take their thumbnails from the application's factory.
#include "article/ui/ArticleThumbnails.h"

#include "data/rin/Rin.h"
#include "media/ui/CBitmapThumb.h"
#include "media/ui/CThumbnailFactory.h"
#include "support/ThumbnailServices.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// One maker is called before and after the application gets a factory, so it must look the factory
// up at each call.
TEST(ArticleThumbnails, BlocksGetTheFactorysThumbnailAsAChildOfTheText)
{
    CThumbnailFactory::Services services;
    services.database = [] { return nullptr; };
    services.readPicture = [](const CReference&, bool) {
        QImage image(100, 75, QImage::Format_RGB32);
        image.fill(Qt::blue);
        CThumbnailFactory::PictureRecord record;
        record.thumbnail = std::make_unique<CDib>(CDib::fromImage(image));
        return std::optional(std::move(record));
    };
    // The callbacks are set before this, as the services are moved from here.
    CThumbnailFactory factory(std::move(services));
    qmtest::ThumbnailServices app;
    qm::setAppServices(&app);
    // Declared after the factory, so the text and the child thumbnail it owns are destroyed first.
    QWidget text;
    const auto maker = factoryThumbnailMaker([] { return nullptr; });

    EXPECT_EQ(maker(1'001'011, &text), nullptr); // no factory yet: the block stays empty

    app.factory = &factory;
    QWidget* thumb = maker(1'001'011, &text);
    ASSERT_NE(dynamic_cast<CBitmapThumb*>(thumb), nullptr);
    EXPECT_EQ(thumb->parentWidget(), &text);
    // The 100 x 75 picture gains 4 pixels each way: 104 x 79.
    EXPECT_EQ(thumb->size(), QSize(104, 79));
    // The services object is local, so its registration ends before it does.
    qm::setAppServices(nullptr);
}

} // namespace
