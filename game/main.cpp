#include "engine/core/log.h"

int main()
{
    logMessage("adventure: start-up is not assembled yet");
    return 0;
}
