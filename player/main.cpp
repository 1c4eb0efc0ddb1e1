/*
 * Parses the arguments, then exits with the parser's status or runs the player; the status remains
 * a failure unless Run returns another.
 */
#include "platform/base/Console.h"
#include "player/Player.h"

int main(int argc, char** argv) {
    const std::variant<Player::Options, int> parsed = Player::ParseOptions(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    int status = EXIT_FAILURE;
    Orvid::Guarded([&] { status = Player::Run(std::get<Player::Options>(parsed)); });
    return status;
}
