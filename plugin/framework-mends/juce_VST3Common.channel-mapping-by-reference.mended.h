            /* Reads this bus's channel mapping in place, through a const reference. */
            const auto& mapping = map[busIndex];
