// Saving the settings file with a 100,000-character setting: every setting is checked for
// characters GBK cannot hold before the file is written, beside one raw iconv pass over the
// same text, what the check and the write cannot do with less.
#include "platform/text/gbk.h"
#include "shell/global.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <iconv.h>

namespace {

// Chinese with Latin letters and digits, every character one GBK holds: the check walks it all.
QString longSetting()
{
    static const QString stem = QStringLiteral("仁和大药房文三路店0571-88886666，地址：杭州市西湖区");
    QString text;
    text.reserve(100000);
    while (text.size() < 100000)
        text += stem;
    text.truncate(100000);
    return text;
}

void SaveLongSetting(benchmark::State &state)
{
    QTemporaryDir dir;
    TGlobal settings(dir.filePath(QStringLiteral("quintara.ini")));
    settings.str_gsmc = longSetting();
    for (auto _ : state) {
        QString error;
        if (!settings.SaveSettings(&error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(SaveLongSetting)->Unit(benchmark::kMillisecond);

void RawIconvOnePass(benchmark::State &state)
{
    const QByteArray utf8 = longSetting().toUtf8();
    iconv_t cd = iconv_open("GBK", "UTF-8");
    QByteArray out(utf8.size() * 2, Qt::Uninitialized);
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(utf8.constData());
        size_t inLeft = static_cast<size_t>(utf8.size());
        char *outPtr = out.data();
        size_t outLeft = static_cast<size_t>(out.size());
        iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        benchmark::DoNotOptimize(outPtr);
    }
    iconv_close(cd);
}
BENCHMARK(RawIconvOnePass)->Unit(benchmark::kMillisecond);

} // namespace
