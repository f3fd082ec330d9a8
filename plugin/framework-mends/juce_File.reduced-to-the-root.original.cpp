            // Rebuilds the normalised path by joining its remaining tokens with the platform
            // separator.
            return toks.joinIntoString (File::getSeparatorString());
