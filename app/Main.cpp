/*
 * Passes the command line and the build's content folder to app::Main.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
    return app::Main(argc, argv, PD_CONTENT_DIR);
}
