#include "AppConfig.h"

cnfg AppConfig;
