                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // ZEFRIN: a size field that does not fit the data (a corrupted state) would move
                // every read below outside it. Such a trailer is skipped and the whole block goes
                // to the plug-in, which checks its own length field.
                const auto trailerOverhead = (uint64) (jucePrivDataIdentifierSize + 2 * sizeof (uint64));

                if (size >= trailerOverhead && privateDataSize <= size - trailerOverhead)
                {
                    size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                    if (privateDataSize > 0)
                        setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                    size -= sizeof (uint64);
                }
