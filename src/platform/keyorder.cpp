// keyorder -rLENGTH -oOUTPUT [-mMEGABYTES] INPUT < KEYFILE: sorts fixed-length records
// by the keys on standard input (also installed as keyorder-a).
#include "core/failure.h"
#include "platform/record_sort.h"

int main(int argc, char** argv) { return core::run_program(argc, argv, platform::keyorder_main); }
