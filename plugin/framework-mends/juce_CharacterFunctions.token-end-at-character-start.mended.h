        while (! text.isEmpty())
        {
            // The token ends where the break character starts, as it was read: a step back
            // could land elsewhere in ill-formed text, even before the token's start.
            const auto characterStart = text;
            auto c = text.getAndAdvance();

            if (currentQuoteChar == 0 && breakCharacters.indexOf (c) >= 0)
            {
                text = characterStart;
                break;
            }
