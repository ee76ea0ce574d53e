#include "ProgramName.h"

#include "App.h"

QString ProgramName(const QString& executableDisplayName)
{
    // Count characters, not UTF-16 units: step back over three characters
    // (a surrogate pair is one) and look for the dot before them.
    const QString& name = executableDisplayName;
    qsizetype cut = name.size();
    for (int characters = 0; characters < 3; ++characters) {
        if (cut == 0)
            return name;
        --cut;
        if (cut > 0 && name.at(cut).isLowSurrogate() && name.at(cut - 1).isHighSurrogate())
            --cut;
    }
    --cut;
    // Nothing left in front of the dot (".exe" alone) is a name, not an extension.
    if (cut <= 0 || name.at(cut) != u'.')
        return name;
    return name.left(cut);
}

QString ProgramName() { return ProgramName(App::Instance()->ExecutableFile()); }
